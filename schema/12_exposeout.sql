-- Outsourced plate exposure.
--
-- An exposure order (晒版外發資料, lines in 晒版外發明細) sends the exposure of job plate
-- lines to an outside vendor. Each line names one plate line of a job (工單單號 + 工單序
-- = 製版明細.工單單號 + 序); saving the order sets that plate line's 晒版外發, and an order
-- whose 合計 is above 0 is mirrored as a purchase in 採購資料/採購明細. 晒版外發單 is the
-- print work table, refilled by every print and read back through 晒版外發單查詢 inside
-- one transaction.

CREATE TABLE "晒版外發資料" (
    "單號"     TEXT NOT NULL CHECK (length("單號") > 0),   -- 9; "YYYMM" + 4-digit serial
    "廠商代號" TEXT,               -- 10
    "日期"     TEXT,               -- 7; ROC date, may be empty
    "金額"     DOUBLE PRECISION,
    "員工代號" TEXT,               -- 10
    "員工姓名" TEXT,               -- 20
    "備註"     TEXT,               -- 40
    "合計"     DOUBLE PRECISION,
    "稅額"     INTEGER,            -- whole: 合計 × the vendor's rate ÷ 100, rounded
    "總計"     DOUBLE PRECISION,
    "採購單號" TEXT,               -- 9; Null while 合計 is not above 0
    PRIMARY KEY ("單號")
);

-- The first twelve columns are the line grid's columns in grid order: a stored order is
-- loaded into the grid by position.
CREATE TABLE "晒版外發明細" (
    "工單單號" TEXT,               -- 9
    "工單序"   INTEGER,            -- 序 of the job's plate line in 製版明細
    "印件名稱" TEXT,               -- 100
    "拼版方式" TEXT,               -- 50
    "版材"     TEXT,               -- 20
    "印刷廠"   TEXT,               -- 20; the printing house's 廠商簡稱
    "版數"     DOUBLE PRECISION,
    "單價"     DOUBLE PRECISION,
    "小計"     DOUBLE PRECISION,
    "備註"     TEXT,               -- 50
    "廠商代號" TEXT,               -- 10; the printing house
    "結案"     TEXT,               -- 1; "Y" settled by this order
    "序"       INTEGER NOT NULL,
    "單號"     TEXT NOT NULL,      -- 9
    PRIMARY KEY ("單號", "序")
);

-- Text copies of the lines; blank filler rows carry only 單號 and 序.
CREATE TABLE "晒版外發單" (
    "單號"     TEXT,               -- 9
    "序"       INTEGER,
    "工單單號" TEXT,               -- 9
    "工單序"   TEXT,
    "印件名稱" TEXT,               -- 100
    "拼版方式" TEXT,               -- 50
    "版材"     TEXT,               -- 20
    "印刷廠"   TEXT,               -- 20
    "版數"     TEXT,
    "備註"     TEXT,               -- 50
    "廠商代號" TEXT                -- 10
);

-- Jobs that still have plate lines to send out for exposure: one row per such plate
-- line, so a job may repeat (the lookup collapses identical rows). The condition is the
-- one of the lookup's plate list (not exposed, not dispatched, a gripper margin set),
-- so every listed job has a plate to choose.
CREATE VIEW "未外發查詢_晒版" AS
SELECT
    d."工單單號" AS "工單單號",
    d."收件日期" AS "收件日期",
    d."客戶代號" AS "客戶代號",
    c."客戶簡稱" AS "客戶簡稱",
    d."印件名稱" AS "印件名稱",
    d."成品規格" AS "成品規格",
    d."版數"     AS "版數"
FROM "製版明細" m
JOIN "製版資料" d ON d."工單單號" = m."工單單號"
LEFT JOIN "客戶資料" c ON c."客戶代號" = d."客戶代號"
WHERE m."晒版外發" = 'N' AND m."送版" = 'N' AND m."咬口" <> '';

-- Exposure order print rows; the layout reads positions 0-19, the print filters on 單號
-- and orders by 單號, 序 (序 follows position 19). 金額 is the order's 合計, the
-- vendor's charge before tax that the linked purchase carries too (the header's own
-- 金額 has no visible entry box). The vendor's telephone and address are 電話1 and
-- 通訊地址. The company row is the first row of Companycard, joined so that each work
-- row gives exactly one print row.
CREATE VIEW "晒版外發單查詢" AS
SELECT
    k."公司名稱"   AS "公司名稱",   -- 0
    k."公司地址"   AS "公司地址",   -- 1
    k."電話"       AS "電話",       -- 2
    k."傳真"       AS "傳真",       -- 3
    w."單號"       AS "單號",       -- 4
    h."日期"       AS "日期",       -- 5
    h."廠商代號"   AS "廠商代號",   -- 6
    v."廠商全銜"   AS "廠商全銜",   -- 7
    v."電話1"      AS "聯絡電話",   -- 8
    v."通訊地址"   AS "地址",       -- 9
    h."員工姓名"   AS "外發人員",   -- 10
    w."工單單號"   AS "工單單號",   -- 11
    w."印件名稱"   AS "印件名稱",   -- 12
    w."拼版方式"   AS "拼版方式",   -- 13
    w."版材"       AS "版材",       -- 14
    w."印刷廠"     AS "印刷廠",     -- 15
    w."版數"       AS "版數",       -- 16
    w."備註"       AS "備註",       -- 17
    h."合計"       AS "金額",       -- 18
    h."備註"       AS "外發備註",   -- 19
    w."序"         AS "序"          -- 20
FROM "晒版外發單" w
LEFT JOIN "晒版外發資料" h ON h."單號" = w."單號"
LEFT JOIN "廠商資料" v ON v."廠商代號" = h."廠商代號"
LEFT JOIN (SELECT "公司名稱", "公司地址", "電話", "傳真" FROM "Companycard" LIMIT 1) k ON 1 = 1;

-- Indexes: the columns of growing tables that windows and views filter, join or
-- order on, besides the keys.
create index "晒版外發資料_廠商代號" on "晒版外發資料"("廠商代號");
create index "晒版外發資料_日期" on "晒版外發資料"("日期");
create index "晒版外發資料_採購單號" on "晒版外發資料"("採購單號");
create index "晒版外發明細_工單單號" on "晒版外發明細"("工單單號");
-- An order's lines name plate lines by job number and plate line number.
create index "晒版外發明細_工單單號_工單序" on "晒版外發明細"("工單單號", "工單序");
-- The vendor rename and the delete check find a printing plant's plate lines.
create index "晒版外發明細_廠商代號" on "晒版外發明細"("廠商代號");
