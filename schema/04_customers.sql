-- Customers and vendors: the customer and vendor masters, their contact
-- persons, the customers' own price lists, the printing plants' gripper
-- margins, and the hand-off table of the bulk-mail prints.
--
-- Other tables refer to a customer or vendor only by its code, held as text;
-- the customer and vendor programs rewrite those codes on a rename and refuse
-- a delete while a code is in use.

-- The customer master. Column order is the order in which the customer window
-- writes a row. A code proposed from the highest code can outgrow the 10 bytes
-- of the key box, so the column itself is not limited.
CREATE TABLE "客戶資料" (
    "客戶代號"  TEXT NOT NULL,  -- 10
    "客戶簡稱"  TEXT,           -- 15
    "客戶全銜"  TEXT,           -- 50
    "建檔日期"  TEXT,           -- 7, ROC date YYYMMDD, may be empty
    "收款方式"  TEXT,           -- 15
    "負責人"    TEXT,           -- 20
    "聯絡人"    TEXT,           -- 20
    "發票稅率"  DOUBLE PRECISION,           -- 4 digits typed; percent (5 means 5 %), 0 when empty
    "電話1"     TEXT,           -- 19
    "電話2"     TEXT,           -- 19
    "結帳日"    TEXT,           -- 2, closing day of the month ("31" month end)
    "行動電話"  TEXT,           -- 19
    "傳真號碼"  TEXT,           -- 19
    "統一編號"  TEXT,           -- 14
    "通訊地址"  TEXT,           -- 80
    "送貨地址1" TEXT,           -- 80
    "送貨地址2" TEXT,           -- 80
    "送貨地址3" TEXT,           -- 80
    "EMAIL"     TEXT,           -- 80
    "備註"      TEXT,           -- 80
    "業務代號"  TEXT,           -- 10, 員工資料.員工代號 of the salesperson
    "業務人員"  TEXT,           -- that employee's name as shown (員工姓名, 10)
    "廠務代號"  TEXT,           -- 10, 員工資料.員工代號 of the factory-side contact
    "廠務人員"  TEXT,           -- that employee's name as shown (員工姓名, 10)
    PRIMARY KEY ("客戶代號")
);

-- The vendor master: every firm the shop buys from or sends work out to. A
-- vendor whose 營業性質 begins with "印刷廠" is a printing plant.
CREATE TABLE "廠商資料" (
    "廠商代號"  TEXT NOT NULL,  -- 10
    "廠商簡稱"  TEXT,           -- 15
    "廠商全銜"  TEXT,           -- 50
    "建檔日期"  TEXT,           -- 7, ROC date YYYMMDD, may be empty
    "付款方式"  TEXT,           -- 15
    "負責人"    TEXT,           -- 20
    "聯絡人"    TEXT,           -- 20
    "發票稅率"  DOUBLE PRECISION,           -- 4 characters typed; percent (5 means 5 %), 0 when empty
    "電話1"     TEXT,           -- 19
    "電話2"     TEXT,           -- 19
    "結帳日"    TEXT,           -- 2, closing day of the month ("31" month end)
    "行動電話"  TEXT,           -- 19
    "傳真號碼"  TEXT,           -- 19
    "統一編號"  TEXT,           -- 14
    "通訊地址"  TEXT,           -- 80
    "送貨地址1" TEXT,           -- 80
    "送貨地址2" TEXT,           -- 80
    "送貨地址3" TEXT,           -- 80
    "EMAIL"     TEXT,           -- 80
    "備註"      TEXT,           -- 80
    "營業性質"  TEXT,           -- no limit (phrases "Q-營業性質", 20, or typed)
    PRIMARY KEY ("廠商代號")
);

-- Contact persons of a customer and of a vendor. The grid windows load an
-- owner's rows with all columns by position: the five contact fields first,
-- then the owner code and the line number. Every save renumbers 序 1..n.
CREATE TABLE "客戶明細" (
    "聯絡人"   TEXT,           -- 20
    "電話1"    TEXT,           -- 18
    "電話2"    TEXT,           -- 18
    "行動電話" TEXT,           -- 18
    "呼叫器"   TEXT,           -- 18
    "客戶代號" TEXT NOT NULL,  -- 10
    "序"       INTEGER NOT NULL,
    PRIMARY KEY ("客戶代號", "序")
);

CREATE TABLE "廠商明細" (
    "聯絡人"   TEXT,           -- 20
    "電話1"    TEXT,           -- 18
    "電話2"    TEXT,           -- 18
    "行動電話" TEXT,           -- 18
    "呼叫器"   TEXT,           -- 18
    "廠商代號" TEXT NOT NULL,  -- 10
    "序"       INTEGER NOT NULL,
    PRIMARY KEY ("廠商代號", "序")
);

-- A customer's own price list: copies of list prices (牌價資料) with this
-- customer's unit price and remark. The grid loads the first five columns by
-- position. The list-price program rewrites 代號, 內容 and 單位 here when a list
-- price changes; 單位 is not limited in 牌價資料, so the column takes whatever
-- that copy brings (the grid keeps typed and looked-up units to 4 bytes).
CREATE TABLE "客戶牌價" (
    "代號"     TEXT,           -- 10, 牌價資料.代號
    "內容"     TEXT,           -- 100
    "單位"     TEXT,           -- 4
    "單價"     NUMERIC,        -- this customer's unit price; 0 when the cell is empty
    "備註"     TEXT,           -- 100 (50 when typed)
    "客戶代號" TEXT NOT NULL,  -- 10
    "序"       INTEGER NOT NULL,
    PRIMARY KEY ("客戶代號", "序")
);

-- Gripper margins of a printing plant, one per specification; job entry copies
-- a chosen row into a plate line. The grid loads the first three columns by
-- position.
CREATE TABLE "咬口資料" (
    "規格"     TEXT,           -- 50
    "咬口"     TEXT,           -- 50
    "備註"     TEXT,           -- 50
    "廠商代號" TEXT NOT NULL,  -- 10
    "序"       INTEGER NOT NULL,
    PRIMARY KEY ("廠商代號", "序")
);

-- The codes chosen for one bulk-mail print, shared by the customer and the
-- vendor program (after a vendor print it holds vendor codes). Each print
-- rewrites the whole table and reads it back within one transaction, so two
-- workstations printing at once never see each other's selection.
CREATE TABLE "大宗郵件" (
    "客戶代號" TEXT  -- 10
);

-- Indexes: the columns of growing tables that windows and views filter, join or
-- order on, besides the keys.
create index "客戶牌價_代號" on "客戶牌價"("代號");

-- Indexes of the employee references: a rename of an employee and the check before a
-- delete find the rows that name the employee.
create index "客戶資料_業務代號" on "客戶資料"("業務代號");
create index "客戶資料_廠務代號" on "客戶資料"("廠務代號");

-- Indexes of the import's code maker: a customer or vendor without a code that is already
-- on file by its phone or fax number gets none.
create index "客戶資料_電話1" on "客戶資料"("電話1");
create index "客戶資料_傳真號碼" on "客戶資料"("傳真號碼");
create index "廠商資料_電話1" on "廠商資料"("電話1");
create index "廠商資料_傳真號碼" on "廠商資料"("傳真號碼");
