-- Indirect expenses and income: expense vouchers and other-income vouchers,
-- one design with two sets of tables (a header with the voucher's date and
-- totals, lines charging an amount to an account subject with the employee
-- who handled it), and the views the two detail lists print from.
--
-- Voucher numbers are "YYYMMDD" of the numbering day and a three-digit
-- serial, counted apart for the two kinds. The totals are kept as the window
-- computed them at saving and never recomputed from the lines.

CREATE TABLE "間接費用資料" (
    "單號" TEXT NOT NULL CHECK (length("單號") > 0),  -- 10
    "日期" TEXT,           -- 7, ROC date YYYMMDD, may be empty
    "合計" DOUBLE PRECISION,           -- sum of the line amounts
    "稅額" DOUBLE PRECISION,           -- 5 % of 合計, whole units
    "總計" DOUBLE PRECISION,           -- 合計 + 稅額
    PRIMARY KEY ("單號")
);

-- Voucher lines. The window reads all columns of a voucher's lines into its
-- seven grid columns by position, so the order binds.
CREATE TABLE "間接費用明細" (
    "科目"       TEXT,            -- 30, 科目資料.科目 or typed
    "金額"       DOUBLE PRECISION,            -- whole number of up to 8 digits
    "經辦"       TEXT,            -- 20, the handler's 員工姓名
    "說明"       TEXT,            -- 50
    "業務員代號" TEXT,            -- 10, the handler's 員工代號
    "單號"       TEXT NOT NULL,   -- 10
    "序"         INTEGER NOT NULL, -- 1..n in grid order
    PRIMARY KEY ("單號", "序")
);

CREATE TABLE "其它收入資料" (
    "單號" TEXT NOT NULL CHECK (length("單號") > 0),  -- 10
    "日期" TEXT,           -- 7, ROC date YYYMMDD, may be empty
    "合計" DOUBLE PRECISION,           -- sum of the line amounts
    "稅額" DOUBLE PRECISION,           -- 5 % of 合計, whole units
    "總計" DOUBLE PRECISION,           -- 合計 + 稅額
    PRIMARY KEY ("單號")
);

CREATE TABLE "其它收入明細" (
    "科目"       TEXT,            -- 30, 科目資料.科目 or typed
    "金額"       DOUBLE PRECISION,            -- whole number of up to 8 digits
    "經辦"       TEXT,            -- 20, the handler's 員工姓名
    "說明"       TEXT,            -- 50
    "業務員代號" TEXT,            -- 10, the handler's 員工代號
    "單號"       TEXT NOT NULL,   -- 10
    "序"         INTEGER NOT NULL, -- 1..n in grid order
    PRIMARY KEY ("單號", "序")
);

-- Indexes: the columns of growing tables that windows and views filter, join or
-- order on, besides the keys.
create index "其它收入資料_日期" on "其它收入資料"("日期");
create index "間接費用資料_日期" on "間接費用資料"("日期");

-- Indexes of the employee references: a rename of an employee and the check before a
-- delete find the rows that name the employee.
create index "其它收入明細_業務員代號" on "其它收入明細"("業務員代號");
create index "間接費用明細_業務員代號" on "間接費用明細"("業務員代號");
