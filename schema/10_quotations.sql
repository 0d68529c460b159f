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

-- Quotation print rows; the four layouts read positions 0-26, the print filters on
-- 報價單號 and orders by 序 (after the layouts' positions). The header's unit is named
-- 訂購單位 so that the line's 單位 keeps its name. The company row is the first row of
-- Companycard, joined so that each work row gives exactly one print row.
CREATE VIEW "報價單查詢" AS
SELECT
    k."公司名稱"   AS "公司名稱",   -- 0
    k."公司地址"   AS "公司地址",   -- 1
    k."電話"       AS "電話",       -- 2
    k."傳真"       AS "傳真",       -- 3
    c."客戶全銜"   AS "客戶全銜",   -- 4
    h."報價日期"   AS "報價日期",   -- 5
    h."印件名稱"   AS "印件名稱",   -- 6
    h."訂購數量"   AS "訂購數量",   -- 7
    h."單位"       AS "訂購單位",   -- 8
    h."成品規格"   AS "成品規格",   -- 9
    w."報價單號"   AS "報價單號",   -- 10
    h."聯絡電話"   AS "聯絡電話",   -- 11
    h."傳真電話"   AS "傳真電話",   -- 12
    w."項目"       AS "項目",       -- 13
    w."內容"       AS "內容",       -- 14
    w."數量"       AS "數量",       -- 15
    w."單位"       AS "單位",       -- 16
    w."單價"       AS "單價",       -- 17
    w."小計"       AS "小計",       -- 18
    h."備註"       AS "備註",       -- 19
    h."合計"       AS "合計",       -- 20
    h."稅額"       AS "稅額",       -- 21
    h."總計"       AS "總計",       -- 22
    c."發票稅率"   AS "發票稅率",   -- 23
    h."稅率別"     AS "稅率別",     -- 24
    h."成交單價"   AS "成交單價",   -- 25
    h."聯絡人"     AS "聯絡人",     -- 26
    w."序"         AS "序"          -- 27
FROM "報價單" w
LEFT JOIN "報價資料" h ON h."報價單號" = w."報價單號"
LEFT JOIN "客戶資料" c ON c."客戶代號" = h."客戶代號"
LEFT JOIN (SELECT "公司名稱", "公司地址", "電話", "傳真" FROM "Companycard" LIMIT 1) k ON 1 = 1;

-- Indexes: the columns of growing tables that windows and views filter, join or
-- order on, besides the keys.
create index "報價資料_客戶代號" on "報價資料"("客戶代號");
create index "報價資料_報價日期" on "報價資料"("報價日期");
