-- Supplies stock: the supplies master with the running stock of each item, and
-- the receipt and issue documents that post into that stock.
--
-- 物料資料.庫存 has four writers: the master window writes it whole from its
-- box (opening stock, hand corrections), receipts add and issues subtract by
-- difference, and received supplies purchases add their line quantities. A
-- document keeps the quantity of its last save beside the current one
-- (原入庫數量, 原出庫數量): a save posts the difference, a delete takes the
-- stored quantity back. Nothing keeps the stock from going below 0.
--
-- Receipts and issues are numbered apart ("YYYMM" + 4 digits each), so one
-- number can stand in both tables. Their lists count the column ID, which no
-- program writes: the database numbers every row (see the triggers below).

-- One row per supplies item. The copies of an item's code and name in the
-- receipts, issues and purchase lines are rewritten at every edit save.
CREATE TABLE "物料資料" (
    "物料代號" TEXT NOT NULL,  -- 15
    "物料名稱" TEXT,     -- 40
    "進價"     NUMERIC,  -- 10 typed; purchase price, rounded to 3 decimals
    "單位"     TEXT,     -- phrase texts of category J-單位, or typed
    "庫存"     DOUBLE PRECISION,     -- 8 typed; running stock
    "安全存量" DOUBLE PRECISION,     -- 8 typed
    "規格"     TEXT,     -- phrase texts of category I-成品規格, or typed
    "說明1"    TEXT,     -- 100
    "說明2"    TEXT,     -- 100
    PRIMARY KEY ("物料代號")
);

-- Supplies receipts: one item, one quantity per document. 物料代號 may name
-- no item of 物料資料; such a receipt is stored and posts nothing.
CREATE TABLE "物料入庫資料" (
    "入庫單號"   TEXT NOT NULL CHECK (length("入庫單號") > 0),  -- 10
    "入庫日期"   TEXT,     -- 7, ROC date YYYMMDD, may be empty
    "物料代號"   TEXT,     -- 15
    "物料名稱"   TEXT,     -- 40
    "入庫數量"   DOUBLE PRECISION,     -- 10 typed
    "單位"       TEXT,     -- as 物料資料.單位
    "備註"       TEXT,     -- 100
    "原入庫數量" DOUBLE PRECISION,     -- quantity posted to 庫存 by the last save
    "ID"         INTEGER,  -- row number given by the database
    PRIMARY KEY ("入庫單號")
);

-- Supplies issues: the receipt table's twin; an issue lowers the stock.
CREATE TABLE "物料出庫資料" (
    "出庫單號"   TEXT NOT NULL CHECK (length("出庫單號") > 0),  -- 10
    "出庫日期"   TEXT,     -- 7, ROC date YYYMMDD, may be empty
    "物料代號"   TEXT,     -- 15
    "物料名稱"   TEXT,     -- 40
    "出庫數量"   DOUBLE PRECISION,     -- 10 typed
    "單位"       TEXT,     -- as 物料資料.單位
    "備註"       TEXT,     -- 100
    "原出庫數量" DOUBLE PRECISION,     -- quantity taken from 庫存 by the last save
    "ID"         INTEGER,  -- row number given by the database
    PRIMARY KEY ("出庫單號")
);

-- The key of both document tables is the document number, which a rename may
-- change, so ID cannot be the row's own number; a new row without an ID gets the
-- next number instead. Rows carried over from an older database keep theirs.
-- Each engine numbers the row in its own way: the file after the insert, finding the
-- row by its key; the server before it, in the row itself.
-- engine: sqlite
CREATE TRIGGER "物料入庫資料_ID" AFTER INSERT ON "物料入庫資料"
WHEN NEW."ID" IS NULL
BEGIN
    UPDATE "物料入庫資料"
       SET "ID" = (SELECT coalesce(max("ID"), 0) + 1 FROM "物料入庫資料")
     WHERE "入庫單號" = NEW."入庫單號";
END;

CREATE TRIGGER "物料出庫資料_ID" AFTER INSERT ON "物料出庫資料"
WHEN NEW."ID" IS NULL
BEGIN
    UPDATE "物料出庫資料"
       SET "ID" = (SELECT coalesce(max("ID"), 0) + 1 FROM "物料出庫資料")
     WHERE "出庫單號" = NEW."出庫單號";
END;
-- engine: postgresql
CREATE FUNCTION "物料入庫資料_ID"() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF NEW."ID" IS NULL THEN
        NEW."ID" := (SELECT coalesce(max("ID"), 0) + 1 FROM "物料入庫資料");
    END IF;
    RETURN NEW;
END $$;
CREATE TRIGGER "物料入庫資料_ID" BEFORE INSERT ON "物料入庫資料"
FOR EACH ROW EXECUTE FUNCTION "物料入庫資料_ID"();

CREATE FUNCTION "物料出庫資料_ID"() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF NEW."ID" IS NULL THEN
        NEW."ID" := (SELECT coalesce(max("ID"), 0) + 1 FROM "物料出庫資料");
    END IF;
    RETURN NEW;
END $$;
CREATE TRIGGER "物料出庫資料_ID" BEFORE INSERT ON "物料出庫資料"
FOR EACH ROW EXECUTE FUNCTION "物料出庫資料_ID"();
-- engine: all

-- Indexes: the columns of growing tables that windows and views filter, join or
-- order on, besides the keys.
create index "物料入庫資料_入庫日期" on "物料入庫資料"("入庫日期");
create index "物料出庫資料_出庫日期" on "物料出庫資料"("出庫日期");
-- The master's rename and in-use check find a supply's documents by code; the ID triggers
-- read the table's highest ID at every insert.
create index "物料入庫資料_物料代號" on "物料入庫資料"("物料代號");
create index "物料出庫資料_物料代號" on "物料出庫資料"("物料代號");
create index "物料入庫資料_ID" on "物料入庫資料"("ID");
create index "物料出庫資料_ID" on "物料出庫資料"("ID");
