-- Report centre, accounts: the receivables and payables views of the ageing
-- report, the vendor payables detail and the monthly payment summary, and the
-- work table of the staff appraisal sheet.
--
-- A purchase's billing month comes from the view 採購請款年月 (the vendor's
-- closing day applied to the purchase date), the one rule every payables view
-- uses. Allowances count in the billing month of the job or purchase they were
-- granted on. Every amount is a number, 0 where nothing applies.

-- The staff appraisal sheet's work table: per operator of the defect records
-- of a date range, the sums of the loss and of the operator's own share.
-- Filled and read back by one print inside one transaction, so two
-- workstations printing at once never see each other's rows.
CREATE TABLE "錯誤記錄總表_暫存" (
    "員工代號" TEXT,     -- 10, as 員工資料.員工代號
    "員工姓名" TEXT,     -- 10, as 員工資料.員工姓名
    "損失金額" NUMERIC,  -- sum of 錯誤記錄資料.損失金額
    "個人負擔" NUMERIC   -- sum of 錯誤記錄資料.個人負擔
);
