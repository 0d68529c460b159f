-- Quotations.
--
-- A quotation is one 報價資料 row and its lines in 報價明細. 報價單 is the print work
-- table: a print refills it with the chosen quotations' lines, padded to whole pages of
-- fifteen rows, and reads it back through 報價單查詢 inside one transaction.

CREATE TABLE "報價資料" (
    "報價單號" TEXT NOT NULL CHECK (length("報價單號") > 0),   -- 9; "YYYMM" + 4-digit serial
    "報價日期" TEXT,               -- 7; ROC date, may be empty
    "客戶代號" TEXT,               -- 10
    "印件名稱" TEXT,               -- 40
    "成品規格" TEXT,
    "訂購數量" DOUBLE PRECISION,
    "單位"     TEXT,
    "成交單價" DOUBLE PRECISION,
    "稅率別"   TEXT,               -- "外稅" or "未稅"
    "成交總價" DOUBLE PRECISION,
    "聯絡電話" TEXT,               -- 19
    "傳真電話" TEXT,               -- 19
    "聯絡人"   TEXT,               -- 20
    "合計"     DOUBLE PRECISION,
    "稅額"     DOUBLE PRECISION,
    "總計"     DOUBLE PRECISION,
    "備註"     TEXT,               -- 255
    "成交狀態" TEXT,               -- 1; "Y" won, "N" open
    PRIMARY KEY ("報價單號")
);

-- Column order binds: a quotation's lines are loaded into the grid column by column.
CREATE TABLE "報價明細" (
    "項目"     TEXT,               -- 6
    "內容"     TEXT,               -- 40
    "數量"     DOUBLE PRECISION,
    "單位"     TEXT,               -- 4
    "單價"     DOUBLE PRECISION,
    "小計"     DOUBLE PRECISION,
    "報價單號" TEXT NOT NULL,      -- 9
    "序"       INTEGER NOT NULL,
    PRIMARY KEY ("報價單號", "序")
);

-- Text copies of the lines; blank filler rows carry only 報價單號 and 序.
CREATE TABLE "報價單" (
    "報價單號" TEXT,               -- 9
    "序"       INTEGER,
    "項目"     TEXT,               -- 6
    "內容"     TEXT,               -- 40
    "數量"     TEXT,
    "單位"     TEXT,               -- 4
    "單價"     TEXT,
    "小計"     TEXT
);

-- Indexes: the columns of growing tables that windows and views filter, join or
-- order on, besides the keys.
create index "報價資料_客戶代號" on "報價資料"("客戶代號");
create index "報價資料_報價日期" on "報價資料"("報價日期");
