-- Purchasing.
--
-- A purchase order is one 採購資料 row and its lines in 採購明細. Purchdesk writes them,
-- and so do the four outsourcing programs, which mirror each order as a purchase marked
-- with 流程 and 外發單號; all of them draw 採購單號 from one monthly sequence read from
-- this table. A received order (入庫 "Y") carries its quantities into the stock of
-- supplies or plate materials. 採購明細報表 is the print work table, refilled by every
-- print and read back through 採購單查詢 inside one transaction.

CREATE TABLE "採購資料" (
    "採購單號"   TEXT NOT NULL CHECK (length("採購單號") > 0),   -- 9; "YYYMM" + 4-digit serial
    "廠商代號"   TEXT,             -- 10
    "採購日期"   TEXT,             -- 7; ROC date, may be empty
    "入庫"       TEXT,             -- "Y" or "N"
    "交貨日期"   TEXT,             -- 7
    "業務員代號" TEXT,             -- 10
    "業務員名稱" TEXT,             -- 20
    "種類"       TEXT,             -- "物料" or "版材"
    "聯絡電話"   TEXT,             -- 19
    "備註"       TEXT,             -- 40
    "發票號碼"   TEXT,             -- 10
    "合計"       DOUBLE PRECISION,
    "稅額"       INTEGER,          -- whole: 合計 × the vendor's rate ÷ 100, rounded
    "總計"       DOUBLE PRECISION,
    "已付金額"   DOUBLE PRECISION,             -- posted by the payments program only
    "流程"       TEXT,             -- Null, or the outsourcing kind: 打樣, 晒版, 電腦, 分色
    "外發單號"   TEXT,             -- Null, or the 單號 of the outsourcing order
    PRIMARY KEY ("採購單號")
);

-- Column order binds: the window loads the lines by position.
CREATE TABLE "採購明細" (
    "物料代號" TEXT,               -- 15
    "物料名稱" TEXT,               -- 40 (a linked purchase copies the job's 印件名稱, up to 100)
    "數量"     DOUBLE PRECISION,
    "單位"     TEXT,               -- 6
    "單價"     DOUBLE PRECISION,
    "小計"     DOUBLE PRECISION,
    "序"       INTEGER NOT NULL,
    "採購單號" TEXT NOT NULL,      -- 9
    "流程"     TEXT,
    "外發單號" TEXT,
    PRIMARY KEY ("採購單號", "序")
);

-- The columns of 採購明細; the lines are copied as text, filler rows carry only
-- 採購單號 and 序.
CREATE TABLE "採購明細報表" (
    "物料代號" TEXT,               -- 15
    "物料名稱" TEXT,               -- 40
    "數量"     DOUBLE PRECISION,
    "單位"     TEXT,               -- 6
    "單價"     DOUBLE PRECISION,
    "小計"     DOUBLE PRECISION,
    "序"       INTEGER NOT NULL,
    "採購單號" TEXT NOT NULL,      -- 9
    "流程"     TEXT,
    "外發單號" TEXT,
    PRIMARY KEY ("採購單號", "序")
);

-- Indexes: the columns of growing tables that windows and views filter, join or
-- order on, besides the keys.
create index "採購資料_廠商代號" on "採購資料"("廠商代號");
create index "採購資料_採購日期" on "採購資料"("採購日期");
create index "採購資料_外發單號" on "採購資料"("外發單號");
create index "採購明細_外發單號" on "採購明細"("外發單號");

-- Indexes of the employee references: a rename of an employee and the check before a
-- delete find the rows that name the employee.
create index "採購資料_業務員代號" on "採購資料"("業務員代號");

-- The outsourcing orders rewrite their linked purchase by order number and kind.
create index "採購資料_外發單號_流程" on "採購資料"("外發單號", "流程");
create index "採購明細_外發單號_流程" on "採購明細"("外發單號", "流程");
-- The stock masters rewrite the item names of the lines that hold their code, and refuse
-- to delete an item a line holds.
create index "採購明細_物料代號" on "採購明細"("物料代號");
