-- Report centre, accounts: the receivables and payables views of the ageing
-- report, the vendor payables detail and the monthly payment summary, and the
-- work table of the staff appraisal sheet.
--
-- A purchase's billing month comes from the view 採購請款年月 (the vendor's
-- closing day applied to the purchase date), the one rule every payables view
-- uses. Allowances count in the billing month of the job or purchase they were
-- granted on. Every amount is a number, 0 where nothing applies.

-- Receivables per customer and billing month: billed (the jobs' 總計),
-- settled (the jobs' 已收金額, which the write-offs post with their
-- allowances), the allowance part of it, and what is still open. Only billed
-- jobs (with a 請款年月) count. The salesperson is the customer's own, from the
-- customer master. Each job's allowances are read by its number inside the
-- grouped rows, so a month range narrows every read to its jobs.
CREATE VIEW "收款明細表" AS
SELECT t."客戶代號", c."客戶簡稱", c."電話1", c."業務代號", c."業務人員",
       t."請款年月", t."應收金額", t."已收金額", t."折讓",
       t."應收金額" - t."已收金額" AS "未收金額"
  FROM (SELECT j."客戶代號", j."請款年月",
               coalesce(sum(j."總計"), 0)     AS "應收金額",
               coalesce(sum(j."已收金額"), 0) AS "已收金額",
               coalesce(sum((SELECT sum(d."折讓金額") FROM "收款銷帳明細" d
                              WHERE d."工單單號" = j."工單單號")), 0) AS "折讓"
          FROM "製版資料" j
         WHERE coalesce(j."請款年月", '') <> ''
         GROUP BY j."客戶代號", j."請款年月") t
  LEFT JOIN "客戶資料" c ON c."客戶代號" = t."客戶代號";

-- Allowances per vendor and billing month: the payment write-off lines'
-- allowances, each in the billing month of its purchase. One row per pair.
CREATE VIEW "付款明細表_A" AS
SELECT m."廠商代號", m."請款年月", coalesce(sum(d."折讓金額"), 0) AS "折讓"
  FROM "付款銷帳明細" d
  JOIN "採購請款年月" m ON m."採購單號" = d."採購單號"
 GROUP BY m."廠商代號", m."請款年月";

-- Payables per vendor and billing month, the receivables' twin over the
-- purchases (outsourcing purchases included): owed (總計), settled (已付金額,
-- allowances included), open, and the allowances of the purchases' payment
-- write-off lines (付款明細表_A's sums). Each purchase's allowance is read by
-- its number inside the grouped rows, so a vendor range narrows every read.
CREATE VIEW "付款明細表" AS
SELECT t."廠商代號", v."廠商簡稱", v."電話1", t."請款年月",
       t."應付金額", t."已付金額",
       t."應付金額" - t."已付金額" AS "未付金額",
       t."折讓"
  FROM (SELECT m."廠商代號", m."請款年月",
               coalesce(sum(p."總計"), 0)     AS "應付金額",
               coalesce(sum(p."已付金額"), 0) AS "已付金額",
               coalesce(sum((SELECT sum(d."折讓金額") FROM "付款銷帳明細" d
                              WHERE d."採購單號" = p."採購單號")), 0) AS "折讓"
          FROM "採購資料" p
          JOIN "採購請款年月" m ON m."採購單號" = p."採購單號"
         GROUP BY m."廠商代號", m."請款年月") t
  LEFT JOIN "廠商資料" v ON v."廠商代號" = t."廠商代號";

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

CREATE VIEW "錯誤記錄總表查詢" AS
SELECT "員工代號", "員工姓名", "損失金額", "個人負擔"
  FROM "錯誤記錄總表_暫存";

-- Every purchase line with its purchase's vendor and date and the vendor's
-- short name and tax rate; every purchase counts, paid or not, received or
-- not.
CREATE VIEW "廠商應付明細" AS
SELECT p."廠商代號", v."廠商簡稱", d."採購單號", p."採購日期", d."序",
       d."物料代號", d."物料名稱", d."數量", d."單位", d."單價", d."小計",
       v."發票稅率"
  FROM "採購明細" d
  JOIN "採購資料" p ON p."採購單號" = d."採購單號"
  LEFT JOIN "廠商資料" v ON v."廠商代號" = p."廠商代號";

-- Per vendor and billing month, the sums of the purchases' amounts, taxes and
-- totals, with the vendor's short name, phone and contact.
CREATE VIEW "每月付款" AS
SELECT t."廠商代號", v."廠商簡稱", v."電話1", v."聯絡人", t."請款年月",
       t."合計", t."稅額", t."總計"
  FROM (SELECT m."廠商代號", m."請款年月",
               coalesce(sum(p."合計"), 0) AS "合計",
               coalesce(sum(p."稅額"), 0) AS "稅額",
               coalesce(sum(p."總計"), 0) AS "總計"
          FROM "採購資料" p
          JOIN "採購請款年月" m ON m."採購單號" = p."採購單號"
         GROUP BY m."廠商代號", m."請款年月") t
  LEFT JOIN "廠商資料" v ON v."廠商代號" = t."廠商代號";
