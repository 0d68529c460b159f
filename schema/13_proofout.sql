-- Outsourced proofing: proofing orders sent to outside vendors (one header per
-- order, one line per job order on it), the print work table of the order form
-- and the view that the order form reads.
--
-- An order with an amount above 0 owns a linked purchase in 採購資料 / 採購明細
-- (流程 "打樣", 外發單號 = the order's 單號), whose number the header keeps in
-- 採購單號; saving an order also marks step 6 of each listed job in 製版流程.

-- The order header. 單號 is "YYYMM" and a four-digit serial.
CREATE TABLE "打樣外發資料" (
    "單號"     TEXT NOT NULL CHECK (length("單號") > 0),  -- 9
    "廠商代號" TEXT,           -- 10
    "日期"     TEXT,           -- 7, ROC date YYYMMDD, may be empty
    "金額"     NUMERIC,        -- 10 characters typed; the vendor's charge before tax
    "員工代號" TEXT,           -- 10, the employee who sends the order out
    "員工姓名" TEXT,           -- 20
    "晒版代號" TEXT,           -- 10, the plate-exposure staff member named on the order
    "晒版人員" TEXT,           -- 20
    "版數"     TEXT,           -- 10, as typed
    "顏色"     TEXT,           -- 20
    "方式1"    TEXT,           -- no limit (phrases "1-打樣方式" or typed)
    "方式2"    TEXT,           -- no limit (hidden combo, normally empty)
    "紙類"     TEXT,           -- no limit (phrases "2-紙類" or typed)
    "備註"     TEXT,           -- 40
    "採購單號" TEXT,           -- 9, the linked purchase; NULL while the amount is not above 0
    PRIMARY KEY ("單號")
);

-- The order lines. The window copies all columns of a line into its grid by
-- position, so the eight grid columns come first, in grid order.
CREATE TABLE "打樣外發明細" (
    "工單單號" TEXT,            -- 9
    "印件名稱" TEXT,            -- 100
    "紙張"     TEXT,            -- 20
    "正色"     TEXT,            -- 10
    "反色"     TEXT,            -- 10
    "特色"     TEXT,            -- 10
    "備註"     TEXT,            -- 50
    "結案"     TEXT,            -- 1, "Y" closed, anything else open
    "序"       INTEGER NOT NULL, -- 1..n in grid order
    "單號"     TEXT NOT NULL,   -- 9
    PRIMARY KEY ("單號", "序")
);

-- Print work table of the order form: an order's lines followed by blank rows
-- up to a multiple of six. A print fills and reads it inside one transaction
-- and rolls back, so workstations printing at once never see each other's rows.
CREATE TABLE "打樣外發單" (
    "單號"     TEXT,     -- 9
    "序"       INTEGER,  -- row within the order, from 1
    "工單單號" TEXT,     -- 9
    "印件名稱" TEXT,     -- 100
    "紙張"     TEXT,     -- 20
    "正色"     TEXT,     -- 10
    "反色"     TEXT,     -- 10
    "特色"     TEXT,     -- 10
    "備註"     TEXT,     -- 50
    "廠商代號" TEXT      -- 10, not filled by the print
);

-- What the order form reads, by position 0-26; 序 follows for the ordering.
-- Positions 23 and 24 are not printed and carry 方式2 and 晒版代號. The
-- company card's first row is joined to every row; an order whose vendor or
-- company card is missing still prints, with those fields empty.
CREATE VIEW "打樣外發單查詢" AS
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
    w."紙張"      AS "紙張",
    w."正色"      AS "正色",
    w."反色"      AS "反色",
    w."特色"      AS "特色",
    w."備註"      AS "備註",
    h."金額"      AS "金額",
    h."備註"      AS "外發備註",
    h."版數"      AS "版數",
    h."顏色"      AS "顏色",
    h."方式1"     AS "方式",
    h."方式2"     AS "方式2",
    h."晒版代號"  AS "晒版代號",
    h."晒版人員"  AS "晒版人員",
    h."紙類"      AS "紙類",
    w."序"        AS "序"
FROM "打樣外發單" w
JOIN "打樣外發資料" h ON h."單號" = w."單號"
LEFT JOIN "廠商資料" v ON v."廠商代號" = h."廠商代號"
LEFT JOIN (SELECT "公司名稱", "公司地址", "電話", "傳真" FROM "Companycard" LIMIT 1) c ON 1 = 1;

-- Indexes: the columns of growing tables that windows and views filter, join or
-- order on, besides the keys.
create index "打樣外發資料_廠商代號" on "打樣外發資料"("廠商代號");
create index "打樣外發資料_日期" on "打樣外發資料"("日期");
create index "打樣外發資料_採購單號" on "打樣外發資料"("採購單號");
create index "打樣外發明細_工單單號" on "打樣外發明細"("工單單號");
