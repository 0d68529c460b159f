-- Job pricing, printing and delivery notes.
--
-- 製版批價明細 holds the priced lines of a job (the pricing window replaces them as a
-- whole on every save; the job totals ride on the line saved from grid row 1).
-- 製版批價明細報表 and 製版明細報表 are print work tables: a delivery-note or job-ticket
-- request empties and refills them and reads them back, through 送貨單(製版) and
-- 製版交製單, inside one transaction on one connection, so workstations never see each
-- other's rows. 製作明細表 lists a job's recorded work periods with its proof rounds.

-- The first twelve columns are the pricing grid's twelve columns, in grid order: the
-- window loads whole rows into the grid by position.
CREATE TABLE "製版批價明細" (
    "序號"       INTEGER NOT NULL,   -- 3 digits
    "類別"       TEXT,               -- 10
    "明細"       TEXT,               -- 80
    "尺寸1"      DOUBLE PRECISION,
    "尺寸2"      TEXT,               -- "*" between the two size figures
    "尺寸3"      DOUBLE PRECISION,
    "數量"       DOUBLE PRECISION,
    "單位"       TEXT,               -- 4
    "單價"       DOUBLE PRECISION,
    "小計"       INTEGER,            -- whole line amount
    "業務員名稱" TEXT,               -- 10
    "業務員代號" TEXT,               -- 10
    "工單單號"   TEXT NOT NULL,      -- 9
    "合計"       DOUBLE PRECISION,               -- job totals, on the line of grid row 1 only
    "稅額"       DOUBLE PRECISION,
    "總計"       DOUBLE PRECISION,
    PRIMARY KEY ("工單單號", "序號")
);

-- One job's lines renumbered from 1 and padded with blank rows to whole pages of eight.
CREATE TABLE "製版批價明細報表" (
    "工單單號"   TEXT,               -- 9
    "序號"       INTEGER,
    "類別"       TEXT,               -- 10
    "明細"       TEXT,               -- 80
    "尺寸1"      DOUBLE PRECISION,
    "尺寸2"      TEXT,
    "尺寸3"      DOUBLE PRECISION,
    "數量"       DOUBLE PRECISION,
    "單位"       TEXT,               -- 4
    "單價"       DOUBLE PRECISION,
    "小計"       INTEGER,
    "業務員名稱" TEXT,               -- 10
    "業務員代號" TEXT                -- 10
);

-- The plate lines of the jobs of the latest job-ticket request, each job padded to whole
-- pages of four lines.
CREATE TABLE "製版明細報表" (
    "工單單號"   TEXT NOT NULL,      -- 9
    "序"         INTEGER NOT NULL,
    "類別"       TEXT,               -- 10
    "數量"       TEXT,               -- 8
    "輸出尺寸"   TEXT,               -- 20
    "拼版方式"   TEXT,               -- 20
    "正色"       TEXT,               -- 10
    "反色"       TEXT,               -- 10
    "版材"       TEXT,               -- 20
    "註"         TEXT,               -- 10
    "正版"       TEXT,               -- 10
    "反版"       TEXT,               -- 10
    "輪轉"       TEXT,               -- 10
    "計"         TEXT,               -- 10
    "咬口"       TEXT,               -- 50
    PRIMARY KEY ("工單單號", "序")
);

-- Delivery note rows. The layout reads positions 0-18 and turns every value into text,
-- so each text position it reads yields empty text instead of Null (the filler lines);
-- the number positions (數量, 單價, 小計, 合計, 稅額, 總計) stay numbers, whose Null
-- reads as empty text too (a column holds one type on every engine);
-- 序號 stays a number so that ordering by it keeps the line order past the ninth line.
-- Position 4 is the first delivery address, the mailing address when that is empty.
CREATE VIEW "送貨單(製版)" AS
SELECT
    coalesce(d."客戶代號", '')                                       AS "客戶代號",     -- 0
    coalesce(c."客戶全銜", '')                                       AS "客戶全銜",     -- 1
    r."工單單號"                                                   AS "工單單號",     -- 2
    r."序號"                                                       AS "序號",         -- 3
    coalesce(nullif(trim(coalesce(c."送貨地址1", '')), ''),
           coalesce(c."通訊地址", ''))                               AS "送貨地址",     -- 4
    coalesce(c."電話1", '')                                          AS "聯絡電話",     -- 5
    coalesce(r."類別", '')                                           AS "類別",         -- 6
    coalesce(r."明細", '')                                           AS "明細",         -- 7
    r."數量"                                                         AS "數量",         -- 8
    coalesce(r."單位", '')                                           AS "單位",         -- 9
    r."單價"                                                         AS "單價",         -- 10
    r."小計"                                                         AS "小計",         -- 11
    coalesce(r."業務員名稱", '')                                     AS "業務員名稱",   -- 12
    d."合計"                                                         AS "合計",         -- 13
    d."稅額"                                                         AS "稅額",         -- 14
    d."總計"                                                         AS "總計",         -- 15
    coalesce(d."交代", '')                                           AS "交代",         -- 16
    coalesce(d."收件日期", '')                                       AS "收件日期",     -- 17
    coalesce(d."印件名稱", '')                                       AS "印件名稱"      -- 18
FROM "製版批價明細報表" r
LEFT JOIN "製版資料" d ON d."工單單號" = r."工單單號"
LEFT JOIN "客戶資料" c ON c."客戶代號" = d."客戶代號";

-- Job ticket rows: exactly 81 columns, the ticket layout addresses them by position.
-- Positions the layout never reads (3, 26, 51, 71, 72) carry the customer code, the
-- line number, the file format, the gripper margin and the job's plate total.
-- A job without a process-flow or customer row still prints, with those fields empty.
CREATE VIEW "製版交製單" AS
SELECT
    d."工單單號"       AS "工單單號",      -- 0
    d."收件日期"       AS "收件日期",      -- 1
    d."檔案名稱"       AS "檔案名稱",      -- 2
    d."客戶代號"       AS "客戶代號",      -- 3
    c."客戶全銜"       AS "客戶名稱",      -- 4
    c."聯絡人"         AS "聯絡人",        -- 5
    c."電話1"          AS "聯絡電話",      -- 6
    d."印件名稱"       AS "印件名稱",      -- 7
    d."客戶單號"       AS "客戶單號",      -- 8
    f."流程1"          AS "流程1",         -- 9
    f."流程2"          AS "流程2",         -- 10
    f."流程3"          AS "流程3",         -- 11
    f."流程4"          AS "流程4",         -- 12
    f."流程5"          AS "流程5",         -- 13
    f."流程6"          AS "流程6",         -- 14
    f."流程7"          AS "流程7",         -- 15
    f."流程8"          AS "流程8",         -- 16
    f."流程9"          AS "流程9",         -- 17
    d."彩色頁數"       AS "彩色頁數",      -- 18
    d."彩色台數"       AS "彩色台數",      -- 19
    d."黑白頁數"       AS "黑白頁數",      -- 20
    d."黑白台數"       AS "黑白台數",      -- 21
    d."套色頁數"       AS "套色頁數",      -- 22
    d."套色台數"       AS "套色台數",      -- 23
    r."類別"           AS "類別",          -- 24
    r."數量"           AS "數量",          -- 25
    r."序"             AS "序",            -- 26
    r."輸出尺寸"       AS "輸出尺寸",      -- 27
    r."拼版方式"       AS "拼版方式",      -- 28
    r."正色"           AS "正色",          -- 29
    r."反色"           AS "反色",          -- 30
    r."版材"           AS "版材",          -- 31
    r."正版"           AS "正版",          -- 32
    r."反版"           AS "反版",          -- 33
    r."輪轉"           AS "輪轉",          -- 34
    r."計"             AS "計",            -- 35
    d."印刷紙大"       AS "印刷紙大",      -- 36
    d."裝訂方式"       AS "裝訂方式",      -- 37
    d."網片類別"       AS "網片類別",      -- 38
    d."線數"           AS "線數",          -- 39
    d."DPI"            AS "DPI",           -- 40
    d."儲位"           AS "儲位",          -- 41
    d."校對方式"       AS "校對方式",      -- 42
    d."取件方式"       AS "取件方式",      -- 43
    d."備註"           AS "備註",          -- 44
    d."紙大1"          AS "紙大1",         -- 45
    d."紙大2"          AS "紙大2",         -- 46
    d."成品規格"       AS "成品規格",      -- 47
    d."收件時間"       AS "收件時間",      -- 48
    d."打樣種類"       AS "打樣種類",      -- 49
    d."十字線"         AS "十字線",        -- 50
    d."格式"           AS "格式",          -- 51
    d."印刷尺寸1"      AS "印刷尺寸1",     -- 52
    d."印刷尺寸2"      AS "印刷尺寸2",     -- 53
    d."單模尺寸1"      AS "單模尺寸1",     -- 54
    d."單模尺寸2"      AS "單模尺寸2",     -- 55
    d."出血"           AS "出血",          -- 56
    d."工作內容"       AS "工作內容",      -- 57
    d."接稿人員"       AS "經手人",        -- 58
    d."分色張數"       AS "分色張數",      -- 59
    d."分色MB"         AS "分色MB",        -- 60
    d."小尺寸"         AS "小尺寸",        -- 61
    d."備註2"          AS "備註2",         -- 62
    d."備註3"          AS "備註3",         -- 63
    d."備註4"          AS "備註4",         -- 64
    d."備註5"          AS "備註5",         -- 65
    d."彩色版數"       AS "彩色版數",      -- 66
    d."黑白版數"       AS "黑白版數",      -- 67
    d."套色版數"       AS "套色版數",      -- 68
    d."交件日期"       AS "交件日期",      -- 69
    d."交件時間"       AS "交件時間",      -- 70
    r."咬口"           AS "咬口",          -- 71
    d."版數"           AS "版數",          -- 72
    d."MO"             AS "MO",            -- 73
    d."CD"             AS "CD",            -- 74
    d."內附樣張"       AS "內附樣張",      -- 75
    r."註"             AS "註",            -- 76
    d."校對方式2"      AS "校對方式2",     -- 77
    d."取件方式2"      AS "取件方式2",     -- 78
    d."打樣種類2"      AS "打樣種類2",     -- 79
    d."圖解"           AS "圖解"           -- 80
FROM "製版明細報表" r
JOIN "製版資料" d ON d."工單單號" = r."工單單號"
LEFT JOIN "製版流程" f ON f."工單單號" = r."工單單號"
LEFT JOIN "客戶資料" c ON c."客戶代號" = d."客戶代號"
ORDER BY r."工單單號", r."序";

-- Production detail: one row per recorded work period (製版時間), so a job without work
-- periods has no row and the job window reports that nothing was found. Jobs without a
-- process-flow, proof-round or customer row keep their periods, with those fields empty.
CREATE VIEW "製作明細表" AS
SELECT
    d."工單單號"                                           AS "工單單號",
    d."客戶代號"                                           AS "客戶代號",
    c."客戶簡稱"                                           AS "客戶簡稱",
    d."印件名稱"                                           AS "印件名稱",
    d."工作內容"                                           AS "工作內容",
    Val(d."彩色頁數") + Val(d."黑白頁數") + Val(d."套色頁數") AS "頁數",
    d."版數"                                               AS "版數",
    d."收件日期"                                           AS "收件日期",
    d."收件時間"                                           AS "收件時間",
    t."流程"                                               AS "流程",
    t."內容"                                               AS "內容",
    t."製作人員"                                           AS "製作人員",
    t."開始"                                               AS "開始",
    t."結束"                                               AS "結束",
    t."耗時"                                               AS "耗時",
    t."分"                                                 AS "分",
    f."校正1"                                              AS "校正1",
    f."校正2"                                              AS "校正2",
    f."校正3"                                              AS "校正3",
    f."校正4"                                              AS "校正4",
    p."開始1"                                              AS "開始1",
    p."開始2"                                              AS "開始2",
    p."開始3"                                              AS "開始3",
    p."開始4"                                              AS "開始4",
    p."結束1"                                              AS "結束1",
    p."結束2"                                              AS "結束2",
    p."結束3"                                              AS "結束3",
    p."結束4"                                              AS "結束4"
FROM "製版時間" t
JOIN "製版資料" d ON d."工單單號" = t."工單單號"
LEFT JOIN "製版流程" f ON f."工單單號" = t."工單單號"
LEFT JOIN "製版校正" p ON p."工單單號" = t."工單單號"
LEFT JOIN "客戶資料" c ON c."客戶代號" = d."客戶代號";

-- A renumbered job carries its number into the delivery-note work table too.
create index "製版批價明細報表_工單單號" on "製版批價明細報表"("工單單號");
