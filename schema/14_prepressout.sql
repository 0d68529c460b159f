-- Outsourced prepress and colour separation: computer-work orders (電腦) and
-- colour-separation orders (分色) sent to outside vendors, one design with two
-- sets of tables: a header per order, one line per job order on it, the print
-- work table of the order form and the view that the order form reads.
--
-- An order with an amount above 0 owns a linked purchase in 採購資料 / 採購明細
-- (流程 "電腦" or "分色", 外發單號 = the order's 單號), whose number the header
-- keeps in 採購單號; saving an order marks step 4 (電腦) or step 2 (分色) of each
-- listed job in 製版流程.

-- Order headers, the same columns for both kinds. 單號 is "YYYMM" and a
-- four-digit serial.
CREATE TABLE "電腦外發資料" (
    "單號"     TEXT NOT NULL CHECK (length("單號") > 0),  -- 9
    "廠商代號" TEXT,           -- 10
    "日期"     TEXT,           -- 7, ROC date YYYMMDD, may be empty
    "金額"     NUMERIC,        -- 10 characters typed; the vendor's charge before tax
    "員工代號" TEXT,           -- 10, the employee who placed the order; may be empty
    "員工姓名" TEXT,           -- that employee's name as shown at saving (員工姓名, 10)
    "備註"     TEXT,           -- 40
    "採購單號" TEXT,           -- 9, the linked purchase; NULL while the amount is not above 0
    PRIMARY KEY ("單號")
);

CREATE TABLE "分色外發資料" (
    "單號"     TEXT NOT NULL CHECK (length("單號") > 0),  -- 9
    "廠商代號" TEXT,           -- 10
    "日期"     TEXT,           -- 7, ROC date YYYMMDD, may be empty
    "金額"     NUMERIC,        -- 10 characters typed; the vendor's charge before tax
    "員工代號" TEXT,           -- 10
    "員工姓名" TEXT,           -- as shown at saving (員工姓名, 10)
    "備註"     TEXT,           -- 40
    "採購單號" TEXT,           -- 9, the linked purchase; NULL while the amount is not above 0
    PRIMARY KEY ("單號")
);

-- Order lines. The windows copy all columns of a line into the grid by
-- position, so the grid columns come first, in grid order; 單號 and 序 follow.
CREATE TABLE "電腦外發明細" (
    "工單單號" TEXT,            -- 9
    "印件名稱" TEXT,            -- 100
    "工作內容" TEXT,            -- 50
    "成品規格" TEXT,            -- 20
    "頁數"     TEXT,            -- 10
    "裝釘方式" TEXT,            -- 20
    "備註"     TEXT,            -- 50
    "結案"     TEXT,            -- 1, "Y" closed, anything else open
    "單號"     TEXT NOT NULL,   -- 9
    "序"       INTEGER NOT NULL, -- 1..n in grid order
    PRIMARY KEY ("單號", "序")
);

CREATE TABLE "分色外發明細" (
    "工單單號" TEXT,            -- 9
    "印件名稱" TEXT,            -- 100
    "工作內容" TEXT,            -- 50
    "彩色數量" TEXT,            -- 10
    "彩色DPI"  TEXT,            -- 10
    "黑白數量" TEXT,            -- 10
    "黑白DPI"  TEXT,            -- 10
    "備註"     TEXT,            -- 50
    "結案"     TEXT,            -- 1, "Y" closed, anything else open
    "單號"     TEXT NOT NULL,   -- 9
    "序"       INTEGER NOT NULL, -- 1..n in grid order
    PRIMARY KEY ("單號", "序")
);

-- Print work tables of the order forms: an order's lines followed by blank
-- rows up to a multiple of six. A print fills and reads its table inside one
-- transaction and rolls back, so workstations never see each other's rows.
CREATE TABLE "電腦外發單" (
    "單號"     TEXT,     -- 9
    "序"       INTEGER,  -- row within the order, from 1
    "工單單號" TEXT,     -- 9
    "印件名稱" TEXT,     -- 100
    "工作內容" TEXT,     -- 50
    "成品規格" TEXT,     -- 20
    "頁數"     TEXT,     -- 10
    "裝釘方式" TEXT,     -- 20
    "備註"     TEXT,     -- 50
    "廠商代號" TEXT      -- 10, not filled by the print
);

CREATE TABLE "分色外發單" (
    "單號"     TEXT,     -- 9
    "序"       INTEGER,  -- row within the order, from 1
    "工單單號" TEXT,     -- 9
    "印件名稱" TEXT,     -- 100
    "工作內容" TEXT,     -- 50
    "彩色數量" TEXT,     -- 10
    "彩色DPI"  TEXT,     -- 10
    "黑白數量" TEXT,     -- 10
    "黑白DPI"  TEXT,     -- 10
    "備註"     TEXT,     -- 50
    "廠商代號" TEXT      -- 10, not filled by the print
);

-- What the order forms read, by position (電腦 0-19, 分色 0-20); 序 follows for
-- the ordering. The company card's first row is joined to every row; an order
-- whose vendor or company card is missing still prints, with those fields empty.
CREATE VIEW "電腦外發單查詢" AS
SELECT
    c."公司名稱"  AS "公司名稱",
    c."公司地址"  AS "公司地址",
    c."電話"      AS "電話",
    c."傳真"      AS "傳真",
    w."單號"      AS "單號",
    h."日期"      AS "日期",
    h."廠商代號"  AS "廠商代號",
    v."廠商全銜"  AS "廠商全銜",
    v."電話1"     AS "聯絡電話",
    v."通訊地址"  AS "地址",
    h."員工姓名"  AS "外發人員",
    w."工單單號"  AS "工單單號",
    w."印件名稱"  AS "印件名稱",
    w."工作內容"  AS "工作內容",
    w."成品規格"  AS "成品規格",
    w."頁數"      AS "頁數",
    w."裝釘方式"  AS "裝釘方式",
    w."備註"      AS "備註",
    h."金額"      AS "金額",
    h."備註"      AS "外發備註",
    w."序"        AS "序"
FROM "電腦外發單" w
JOIN "電腦外發資料" h ON h."單號" = w."單號"
LEFT JOIN "廠商資料" v ON v."廠商代號" = h."廠商代號"
LEFT JOIN (SELECT "公司名稱", "公司地址", "電話", "傳真" FROM "Companycard" LIMIT 1) c ON 1 = 1;

CREATE VIEW "分色外發單查詢" AS
SELECT
    c."公司名稱"  AS "公司名稱",
    c."公司地址"  AS "公司地址",
    c."電話"      AS "電話",
    c."傳真"      AS "傳真",
    w."單號"      AS "單號",
    h."日期"      AS "日期",
    h."廠商代號"  AS "廠商代號",
    v."廠商全銜"  AS "廠商全銜",
    v."電話1"     AS "聯絡電話",
    v."通訊地址"  AS "地址",
    h."員工姓名"  AS "外發人員",
    w."工單單號"  AS "工單單號",
    w."印件名稱"  AS "印件名稱",
    w."工作內容"  AS "工作內容",
    w."彩色數量"  AS "彩色數量",
    w."彩色DPI"   AS "彩色DPI",
    w."黑白數量"  AS "黑白數量",
    w."黑白DPI"   AS "黑白DPI",
    w."備註"      AS "備註",
    h."金額"      AS "金額",
    h."備註"      AS "外發備註",
    w."序"        AS "序"
FROM "分色外發單" w
JOIN "分色外發資料" h ON h."單號" = w."單號"
LEFT JOIN "廠商資料" v ON v."廠商代號" = h."廠商代號"
LEFT JOIN (SELECT "公司名稱", "公司地址", "電話", "傳真" FROM "Companycard" LIMIT 1) c ON 1 = 1;

-- Indexes: the columns of growing tables that windows and views filter, join or
-- order on, besides the keys.
create index "分色外發資料_廠商代號" on "分色外發資料"("廠商代號");
create index "分色外發資料_日期" on "分色外發資料"("日期");
create index "分色外發資料_採購單號" on "分色外發資料"("採購單號");
create index "分色外發明細_工單單號" on "分色外發明細"("工單單號");
create index "電腦外發資料_廠商代號" on "電腦外發資料"("廠商代號");
create index "電腦外發資料_日期" on "電腦外發資料"("日期");
create index "電腦外發資料_採購單號" on "電腦外發資料"("採購單號");
create index "電腦外發明細_工單單號" on "電腦外發明細"("工單單號");
