-- Plate-material stock: the list of plate materials the shop keeps, with the
-- running stock of each, and the receipt and issue documents that move it.
--
-- 版材資料.庫存 is a running balance. It is typed once, as the opening stock
-- of a new material, and afterwards changed only by the documents that move
-- material (receipts, issues, job plate lines, received plate purchases), each
-- by the difference it causes, inside that document's own transaction. Nothing
-- keeps it from going below 0.
--
-- Receipts and issues keep beside their quantity the quantity their last save
-- posted (原入庫數量, 原出庫數量), so a further save posts only the change and a
-- delete takes back exactly what was posted. Quantities are read everywhere by
-- their numeric value; they are stored as numbers.

-- One row per plate material. The code is drawn by Platestock at the first
-- save ("00001", "00002", ...) and never changes afterwards. Specification and
-- remark together name a material, so no two materials share both (an empty
-- remark counts like any other value); the copies of both texts in receipts,
-- issues, job plate lines and purchase lines are rewritten at every edit save.
CREATE TABLE "版材資料" (
    "代號"     TEXT NOT NULL CHECK (length("代號") > 0),  -- 10
    "版材規格" TEXT,  -- 20
    "庫存"     DOUBLE PRECISION,  -- 8 typed; running balance, empty reads 0
    "安全存量" DOUBLE PRECISION,  -- 8 typed; only shown and used by the low-stock list
    "備註"     TEXT,  -- 100
    PRIMARY KEY ("代號"),
    UNIQUE ("版材規格", "備註")
);

-- Plate receipts: one plate material and one received quantity per document.
-- The number is "YYYMM" of the saving day and a 4-digit serial of that month
-- (9 characters); a rename in edit mode may make it up to 10. 代號 may be
-- empty or name no material: such a receipt is stored and posts nothing.
CREATE TABLE "版材入庫資料" (
    "入庫單號"   TEXT NOT NULL CHECK (length("入庫單號") > 0),  -- 10
    "入庫日期"   TEXT,  -- 7, ROC date YYYMMDD, may be empty
    "代號"       TEXT,  -- 10, 版材資料.代號
    "版材規格"   TEXT,  -- 20, copied from the material
    "入庫數量"   DOUBLE PRECISION,  -- 10 typed
    "備註"       TEXT,  -- 100, the material's own remark, copied
    "原入庫數量" DOUBLE PRECISION,  -- quantity posted to 庫存 by the last save
    PRIMARY KEY ("入庫單號")
);

-- Plate issues: one plate material and one issued quantity per document,
-- optionally naming the customer who uses the plates (code and short name as
-- fetched; the short name is a copy, never looked up again). Numbered like the
-- receipts, in a sequence of its own. 印件名稱 is written by no window; the
-- issue query can still filter on it.
CREATE TABLE "版材出庫資料" (
    "出庫單號"   TEXT NOT NULL CHECK (length("出庫單號") > 0),  -- 10
    "出庫日期"   TEXT,  -- 7, ROC date YYYMMDD, may be empty
    "代號"       TEXT,  -- 10, 版材資料.代號
    "版材規格"   TEXT,  -- 20, copied from the material
    "出庫數量"   DOUBLE PRECISION,  -- 10 typed
    "原出庫數量" DOUBLE PRECISION,  -- quantity taken from 庫存 by the last save
    "客戶代號"   TEXT,  -- 10, 客戶資料.客戶代號, or empty
    "客戶簡稱"   TEXT,  -- 15, copy of 客戶資料.客戶簡稱
    "備註"       TEXT,  -- 100
    "印件名稱"   TEXT,  -- 20 (the query box)
    PRIMARY KEY ("出庫單號")
);

-- Indexes: the columns of growing tables that windows and views filter, join or
-- order on, besides the keys.
create index "版材入庫資料_入庫日期" on "版材入庫資料"("入庫日期");
create index "版材出庫資料_出庫日期" on "版材出庫資料"("出庫日期");
create index "版材出庫資料_客戶代號" on "版材出庫資料"("客戶代號");
-- Platestock rewrites the copies of a material's text and refuses to delete a material a
-- receipt or issue holds.
create index "版材入庫資料_代號" on "版材入庫資料"("代號");
create index "版材出庫資料_代號" on "版材出庫資料"("代號");
