-- Every view as the programs read it now: one definition each, not versioned. A new
-- database gets them after its tables and migrations; a shop's database has them dropped
-- before its migrations and made again after the last (schema/version.h). A view may name
-- the views above it. The tables they read are in the NN_name.sql files and the migrations.
-- A view changed without a table change ships with a migration too (its file may hold only
-- the reason), so that every shop's database makes its views again.

-- ======================================================================
-- pricing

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

-- ======================================================================
-- quotations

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

-- ======================================================================
-- purchasing

-- Purchase order print rows; the layout reads positions 0-23, the print filters on
-- 採購單號 and orders by 採購單號, 序. The vendor block prints the vendor's full name,
-- its own 統一編號 and its mailing address. The company row is the first row of
-- Companycard, joined so that each work row gives exactly one print row.
CREATE VIEW "採購單查詢" AS
SELECT
    k."公司名稱"     AS "公司名稱",     -- 0
    k."公司地址"     AS "公司地址",     -- 1
    k."電話"         AS "電話",         -- 2
    k."傳真"         AS "傳真",         -- 3
    p."採購日期"     AS "採購日期",     -- 4
    w."採購單號"     AS "採購單號",     -- 5
    p."廠商代號"     AS "廠商代號",     -- 6
    v."廠商全銜"     AS "廠商全銜",     -- 7
    v."統一編號"     AS "統一編號",     -- 8
    v."通訊地址"     AS "廠商地址",     -- 9
    p."聯絡電話"     AS "聯絡電話",     -- 10
    p."業務員名稱"   AS "業務員名稱",   -- 11
    p."發票號碼"     AS "發票號碼",     -- 12
    w."物料代號"     AS "物料代號",     -- 13
    w."物料名稱"     AS "物料名稱",     -- 14
    w."數量"         AS "數量",         -- 15
    w."單位"         AS "單位",         -- 16
    w."單價"         AS "單價",         -- 17
    w."小計"         AS "小計",         -- 18
    p."合計"         AS "合計",         -- 19
    p."稅額"         AS "稅額",         -- 20
    p."總計"         AS "總計",         -- 21
    p."備註"         AS "備註",         -- 22
    p."種類"         AS "種類",         -- 23
    w."序"           AS "序"            -- 24
FROM "採購明細報表" w
LEFT JOIN "採購資料" p ON p."採購單號" = w."採購單號"
LEFT JOIN "廠商資料" v ON v."廠商代號" = p."廠商代號"
LEFT JOIN (SELECT "公司名稱", "公司地址", "電話", "傳真" FROM "Companycard" LIMIT 1) k ON 1 = 1;

-- ======================================================================
-- exposeout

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

-- Exposure order print rows; the layout reads its columns by name, the print filters on
-- 單號 and orders by 單號, 序. 金額 is the order's 合計, the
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

-- ======================================================================
-- proofout

-- What the order form reads, each column by name; 序 for the ordering. 方式2 and
-- 晒版代號 are not printed. The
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

-- ======================================================================
-- prepressout

-- What the order forms read, each column by name; 序 for the ordering. The
-- company card's first row is joined to every row; an order whose vendor or
-- company card is missing still prints, with those fields empty.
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

-- ======================================================================
-- defects

-- Every defect record with its customer's short name (empty when the code
-- matches no customer) and the company name of the company card's first row.
CREATE VIEW "錯誤記錄單" AS
SELECT
    e."單號", e."日期", e."作業人員代號", e."作業人員", e."工單單號", e."客戶代號",
    coalesce(k."客戶簡稱", '') AS "客戶簡稱",
    e."部門", e."品名", e."處理人員", e."處理人員代號", e."損失金額", e."個人負擔",
    e."處理方式1", e."處理方式2", e."處理方式3",
    e."改進方式1", e."改進方式2", e."改進方式3",
    e."結果1", e."結果2", e."結果3", e."結果4",
    e."結果5", e."結果6", e."結果7", e."結果8",
    c."公司名稱" AS "公司名稱"
FROM "錯誤記錄資料" e
LEFT JOIN "客戶資料" k ON k."客戶代號" = e."客戶代號"
LEFT JOIN (SELECT "公司名稱" FROM "Companycard" LIMIT 1) c ON 1 = 1;

-- ======================================================================
-- dispatch

-- One row per plate line not yet sent (送版 "N") that has a gripper margin,
-- with its job and the job's customer; a job with several such lines repeats.
-- The lookup reads the first seven columns with a distinct selection; 序 names
-- the line.
CREATE VIEW "未送版查詢" AS
SELECT
    j."工單單號"  AS "工單單號",
    j."收件日期"  AS "收件日期",
    j."客戶代號"  AS "客戶代號",
    k."客戶簡稱"  AS "客戶簡稱",
    j."印件名稱"  AS "印件名稱",
    j."成品規格"  AS "成品規格",
    j."版數"      AS "版數",
    d."序"        AS "序"
FROM "製版明細" d
JOIN "製版資料" j ON j."工單單號" = d."工單單號"
LEFT JOIN "客戶資料" k ON k."客戶代號" = j."客戶代號"
WHERE d."送版" = 'N' AND d."咬口" <> '';

-- Every delivery note with the full names of its customer and printing plant.
CREATE VIEW "送版單查詢" AS
SELECT
    s."單號", s."工單單號", s."序", s."日期", s."廠商代號", s."聯絡電話",
    s."傳真號碼", s."地址", s."客戶代號", s."版數", s."附樣", s."品名",
    s."送達時間", s."備註",
    k."客戶全銜" AS "客戶全銜",
    v."廠商全銜" AS "廠商全銜"
FROM "送版資料" s
LEFT JOIN "客戶資料" k ON k."客戶代號" = s."客戶代號"
LEFT JOIN "廠商資料" v ON v."廠商代號" = s."廠商代號";

-- ======================================================================
-- invoprint

-- What the invoice form reads, by position 0-16. Position 3 is read by nobody
-- and carries the work table's 序, by which the print orders the rows.
CREATE VIEW "Invoprint查詢" AS
SELECT
    w."發票號碼"  AS "發票號碼",
    h."建檔日期"  AS "建檔日期",
    h."建檔時間"  AS "建檔時間",
    w."序"        AS "序",
    h."客戶全銜"  AS "客戶全銜",
    h."統一編號"  AS "統一編號",
    h."課稅別"    AS "課稅別",
    w."發票品名"  AS "發票品名",
    w."數量"      AS "數量",
    w."單價"      AS "單價",
    w."金額"      AS "金額",
    h."備註1"     AS "備註1",
    h."備註2"     AS "備註2",
    h."備註3"     AS "備註3",
    h."合計"      AS "合計",
    h."稅額"      AS "稅額",
    h."總計"      AS "總計"
FROM "發票明細報表" w
JOIN "Invoprint" h ON h."發票號碼" = w."發票號碼";

-- ======================================================================
-- writeoffs

-- The billing month of every purchase (採購資料 has none of its own), billed
-- the way a job is, with the vendor's closing day 結帳日: the month of 採購日期,
-- moved on by one month when the closing day is above 0 and the purchase day
-- lies after it (December moves to January of the next year). A six-digit
-- date is read with its leading zero. Without a usable date the month in
-- which the purchase number was drawn (its first five characters) stands in,
-- rather than today's month, so that a purchase's month never drifts.
-- Every payables view takes a purchase's month from here. "All digits" is a text
-- whose digits trimmed away leave nothing, and numbers are zero-padded by hand: the
-- same on every engine.
CREATE VIEW "採購請款年月" AS
SELECT
    p."採購單號" AS "採購單號",
    p."廠商代號" AS "廠商代號",
    CASE
        WHEN length(p.d) = 7 AND trim(p.d, '0123456789') = '' THEN
            CASE
                WHEN p.closing > 0 AND CAST(substr(p.d, 6, 2) AS INTEGER) > p.closing THEN
                    CASE
                        WHEN CAST(substr(p.d, 4, 2) AS INTEGER) >= 12 THEN
                            CASE
                                WHEN CAST(substr(p.d, 1, 3) AS INTEGER) + 1 < 10
                                    THEN '00' || CAST(CAST(substr(p.d, 1, 3) AS INTEGER) + 1 AS TEXT)
                                WHEN CAST(substr(p.d, 1, 3) AS INTEGER) + 1 < 100
                                    THEN '0' || CAST(CAST(substr(p.d, 1, 3) AS INTEGER) + 1 AS TEXT)
                                ELSE CAST(CAST(substr(p.d, 1, 3) AS INTEGER) + 1 AS TEXT)
                            END || '01'
                        WHEN CAST(substr(p.d, 4, 2) AS INTEGER) + 1 < 10
                            THEN substr(p.d, 1, 3) || '0' || CAST(CAST(substr(p.d, 4, 2) AS INTEGER) + 1 AS TEXT)
                        ELSE substr(p.d, 1, 3) || CAST(CAST(substr(p.d, 4, 2) AS INTEGER) + 1 AS TEXT)
                    END
                ELSE substr(p.d, 1, 5)
            END
        WHEN length(substr(p."採購單號", 1, 5)) = 5 AND trim(substr(p."採購單號", 1, 5), '0123456789') = ''
            THEN substr(p."採購單號", 1, 5)
        ELSE ''
    END AS "請款年月"
FROM (
    SELECT
        a."採購單號",
        a."廠商代號",
        CASE WHEN length(trim(coalesce(a."採購日期", ''))) = 6
             THEN '0' || trim(a."採購日期")
             ELSE trim(coalesce(a."採購日期", ''))
        END AS d,
        coalesce((SELECT Val(v."結帳日") FROM "廠商資料" v
                WHERE v."廠商代號" = a."廠商代號"), 0) AS closing
    FROM "採購資料" a
) p;

-- Open receivables: one row per job whose total exceeds what write-offs have
-- posted against it (allowances included), billed in its 請款年月. A job with
-- an empty total or received amount is not open.
CREATE VIEW "製版未銷明細" AS
SELECT
    j."客戶代號"                 AS "客戶代號",
    j."請款年月"                 AS "請款年月",
    j."工單單號"                 AS "工單單號",
    j."收件日期"                 AS "收件日期",
    j."總計"                     AS "應收金額",
    j."已收金額"                 AS "已收金額",
    j."總計" - j."已收金額"      AS "未收金額"
FROM "製版資料" j
WHERE j."總計" - j."已收金額" > 0;

-- Open payables: one row per purchase (outsourcing purchases included) whose
-- total exceeds what write-offs have posted against it, with its billing month.
CREATE VIEW "採購未付明細" AS
SELECT
    p."廠商代號"                 AS "廠商代號",
    m."請款年月"                 AS "請款年月",
    p."採購單號"                 AS "採購單號",
    p."總計"                     AS "應付金額",
    p."已付金額"                 AS "已付金額",
    p."總計" - p."已付金額"      AS "未付金額"
FROM "採購資料" p
JOIN "採購請款年月" m ON m."採購單號" = p."採購單號"
WHERE p."總計" - p."已付金額" > 0;

-- The list of receipt documents, one row per document, in number order. 折讓
-- is the sum of the allowances of the document's lines. A document whose
-- customer is gone is still listed, with an empty name.
CREATE VIEW "收款銷帳明細表" AS
SELECT
    h."銷帳單號"  AS "銷帳單號",
    h."客戶代號"  AS "客戶代號",
    coalesce(k."客戶簡稱", '') AS "客戶簡稱",
    h."日期"      AS "日期",
    h."支票金額"  AS "支票金額",
    h."現金"      AS "現金",
    h."合計"      AS "合計",
    (SELECT coalesce(sum(d."折讓金額"), 0) FROM "收款銷帳明細" d
      WHERE d."銷帳單號" = h."銷帳單號") AS "折讓",
    h."收款未銷"  AS "收款未銷"
FROM "收款銷帳資料" h
LEFT JOIN "客戶資料" k ON k."客戶代號" = h."客戶代號"
ORDER BY h."銷帳單號";

-- The list of payment documents, as the receipts.
CREATE VIEW "付款銷帳明細表" AS
SELECT
    h."付款單號"  AS "付款單號",
    h."廠商代號"  AS "廠商代號",
    coalesce(v."廠商簡稱", '') AS "廠商簡稱",
    h."日期"      AS "日期",
    h."支票金額"  AS "支票金額",
    h."現金"      AS "現金",
    h."合計"      AS "合計",
    (SELECT coalesce(sum(d."折讓金額"), 0) FROM "付款銷帳明細" d
      WHERE d."付款單號" = h."付款單號") AS "折讓",
    h."付款未銷"  AS "付款未銷"
FROM "付款銷帳資料" h
LEFT JOIN "廠商資料" v ON v."廠商代號" = h."廠商代號"
ORDER BY h."付款單號";

-- ======================================================================
-- expenses

-- The detail lists: one row per voucher line (the list looks ahead at the next
-- row's 科目). Rows come by subject, then voucher
-- and line, so that the list's subtotal covers every line of one subject.
-- The list layout also binds ID (its "件" count: 1 per line, so that a count
-- or a sum of it both give the number of lines), SUBJ and AMT (an empty
-- group level on the subject and its amount).
CREATE VIEW "間接費用明細表" AS
SELECT
    h."單號"       AS "單號",
    h."日期"       AS "日期",
    d."科目"       AS "科目",
    d."經辦"       AS "經辦",
    d."說明"       AS "說明",
    d."金額"       AS "金額",
    d."序"         AS "序",
    d."業務員代號" AS "業務員代號",
    1              AS "ID",
    d."科目"       AS "SUBJ",
    d."金額"       AS "AMT"
FROM "間接費用資料" h
JOIN "間接費用明細" d ON d."單號" = h."單號"
ORDER BY trim(d."科目"), h."單號", d."序";

CREATE VIEW "間接收入明細表" AS
SELECT
    h."單號"       AS "單號",
    h."日期"       AS "日期",
    d."科目"       AS "科目",
    d."經辦"       AS "經辦",
    d."說明"       AS "說明",
    d."金額"       AS "金額",
    d."序"         AS "序",
    d."業務員代號" AS "業務員代號",
    1              AS "ID",
    d."科目"       AS "SUBJ",
    d."金額"       AS "AMT"
FROM "其它收入資料" h
JOIN "其它收入明細" d ON d."單號" = h."單號"
ORDER BY trim(d."科目"), h."單號", d."序";

-- ======================================================================
-- payroll

-- The pay sheet and the salary reports: every pay record with its employee's
-- name and the company name. Amounts pass through as stored (number texts);
-- the readers take their numeric value. A record whose employee row is gone is
-- still listed, with an empty name, so that no pay is left out of a total.
CREATE VIEW "員工薪資表" AS
SELECT p."薪資月份",
       p."員工代號",
       coalesce(e."員工姓名", '') AS "員工姓名",
       (SELECT "公司名稱" FROM "Companycard" LIMIT 1) AS "公司名稱",
       p."本薪", p."職務加給", p."全勤獎金", p."考績獎金",
       p."伙食津貼1", p."伙食津貼2",
       p."加班費1時", p."加班費1元", p."加班費2時", p."加班費2元",
       p."加班費3時", p."加班費3元",
       p."加班伙食1", p."加班伙食2",
       p."津貼1", p."津貼2", p."其他加項", p."加項1元", p."加項2元", p."加項合計",
       p."遲到扣款1", p."遲到扣款2", p."遲到扣款3",
       p."所得稅", p."勞保費", p."健保費", p."福利金", p."停車費", p."借支",
       p."事假1", p."事假2", p."病假1", p."病假2", p."曠職1", p."曠職2",
       p."其他減項", p."減項1元", p."減項2元", p."減項合計",
       p."實發金額", p."備註"
  FROM "發薪資料" p
  LEFT JOIN "員工資料" e ON e."員工代號" = p."員工代號";

-- ======================================================================
-- reports_production

-- One row per job with its progress: whether each step is required (流程N
-- "1"), its state (完工N "Y" done, "H" sent out, else open) and its
-- completion stamp (完成N, MM/DD-hh:nn). Readers qualify columns with the
-- view's name and filter on 收件日期, 客戶代號, 業務代號, 廠務代號, 完工日期
-- and 合計.
CREATE VIEW "進度流程表" AS
SELECT j."工單單號", j."收件日期", j."客戶代號", c."客戶簡稱",
       j."業務代號", j."廠務代號", j."印件名稱", j."工作內容",
       j."彩色頁數", j."黑白頁數", j."套色頁數",
       j."交件日期", j."完工日期", j."合計",
       f."流程1", f."流程2", f."流程3", f."流程4", f."流程5",
       f."流程6", f."流程7", f."流程8", f."流程9",
       f."完工1", f."完工2", f."完工3", f."完工4", f."完工5",
       f."完工6", f."完工7", f."完工8", f."完工9",
       f."完成1", f."完成2", f."完成3", f."完成4", f."完成5",
       f."完成6", f."完成7", f."完成8", f."完成9"
  FROM "製版資料" j
  LEFT JOIN "製版流程" f ON f."工單單號" = j."工單單號"
  LEFT JOIN "客戶資料" c ON c."客戶代號" = j."客戶代號";

-- One row per priced line of a job, credited to the staff member the pricing
-- grid names on the line (製作), with the job's dates and billing month.
CREATE VIEW "製作人員分析表" AS
SELECT l."業務員代號", l."業務員名稱", l."工單單號", l."序號",
       l."類別", l."明細", l."小計",
       c."客戶簡稱", j."印件名稱", j."收件日期", j."完工日期", j."請款年月"
  FROM "製版批價明細" l
  JOIN "製版資料" j ON j."工單單號" = l."工單單號"
  LEFT JOIN "客戶資料" c ON c."客戶代號" = j."客戶代號";

-- One row per job for the time statistics, grouped by the staff member who
-- took the job in. 耗時分N are the step times as hours-minutes texts, which
-- the layout adds up. 總耗時 is the job's recorded time in hours: the sum of
-- the step hours 耗時N, which every time sheet and the proof correction
-- window write together with 耗時分N, so it is above 0 exactly for the jobs
-- with recorded time.
CREATE VIEW "耗時統計分析" AS
SELECT j."工單單號", j."收件日期", j."接稿代號", j."接稿人員",
       c."客戶簡稱", j."印件名稱", j."成品規格",
       f."耗時分1", f."耗時分2", f."耗時分3", f."耗時分4", f."耗時分5",
       f."耗時分6", f."耗時分7", f."耗時分8", f."耗時分9",
       coalesce(f."耗時1", 0) + coalesce(f."耗時2", 0) + coalesce(f."耗時3", 0)
     + coalesce(f."耗時4", 0) + coalesce(f."耗時5", 0) + coalesce(f."耗時6", 0)
     + coalesce(f."耗時7", 0) + coalesce(f."耗時8", 0) + coalesce(f."耗時9", 0) AS "總耗時",
       j."請款年月"
  FROM "製版資料" j
  LEFT JOIN "製版流程" f ON f."工單單號" = j."工單單號"
  LEFT JOIN "客戶資料" c ON c."客戶代號" = j."客戶代號";

-- One row per work period of the time sheets, with its job and customer.
-- 頁數 is the job's page count: colour, black-and-white and spot-colour pages
-- added by their leading numbers, as every job report counts them.
CREATE VIEW "製作人員日報" AS
SELECT t."製作代號", t."製作人員", t."開始", t."結束", t."耗時", t."分",
       t."流程", t."工單單號", t."序", t."內容",
       c."客戶簡稱", j."印件名稱", j."工作內容",
       Val(j."彩色頁數") + Val(j."黑白頁數") + Val(j."套色頁數") AS "頁數",
       j."版數"
  FROM "製版時間" t
  LEFT JOIN "製版資料" j ON j."工單單號" = t."工單單號"
  LEFT JOIN "客戶資料" c ON c."客戶代號" = j."客戶代號";

-- ======================================================================
-- reports_billing

-- One row per priced line of a job, with the job's and the customer's columns.
-- The statement layouts read every column by name. A statement's amount before tax
-- is the sum of 合計 over its rows, so 合計 carries the job's amount on the
-- job's first line (lowest 序號) and 0 on its other lines; a statement always
-- holds every line of the jobs it lists.
CREATE VIEW "請款明細" AS
SELECT j."工單單號",                                   -- 0
       j."客戶代號",                                   -- 1
       l."序號",
       c."客戶全銜", c."通訊地址", c."電話1", c."傳真號碼", c."聯絡人",
       c."統一編號", c."收款方式", c."發票稅率",
       j."印件名稱", j."客戶單號",
       j."請款年月",                                   -- 13
       j."收件日期", j."完工日期",
       l."類別", l."明細", l."數量", l."單價", l."小計",
       CASE WHEN l."序號" = (SELECT min(x."序號") FROM "製版批價明細" x
                              WHERE x."工單單號" = l."工單單號")
            THEN coalesce(j."合計", 0) ELSE 0 END AS "合計"
  FROM "製版批價明細" l
  JOIN "製版資料" j ON j."工單單號" = l."工單單號"
  LEFT JOIN "客戶資料" c ON c."客戶代號" = j."客戶代號";

-- The billed totals of the jobs per customer and billing month (one row per
-- pair), with the customer's short name, phone and contact. Jobs not yet
-- billed (no 請款年月) are not counted.
CREATE VIEW "每月請款" AS
SELECT t."客戶代號", c."客戶簡稱", c."電話1", c."聯絡人", t."請款年月",
       t."合計", t."稅額", t."總計"
  FROM (SELECT "客戶代號", "請款年月",
               coalesce(sum("合計"), 0) AS "合計",
               coalesce(sum("稅額"), 0) AS "稅額",
               coalesce(sum("總計"), 0) AS "總計"
          FROM "製版資料"
         WHERE coalesce("請款年月", '') <> ''
         GROUP BY "客戶代號", "請款年月") t
  LEFT JOIN "客戶資料" c ON c."客戶代號" = t."客戶代號";

-- ======================================================================
-- reports_accounts

-- Receivables per customer and billing month: billed (the jobs' 總計),
-- settled (the jobs' 已收金額, which the write-offs post with their
-- allowances), the allowance part of it, and what is still open. Only billed
-- jobs (with a 請款年月) count. The salesperson is the customer's own, from the
-- customer master. Each job's allowances are read by its number inside the
-- grouped rows, so a month range narrows every read to its jobs.
CREATE VIEW "收款明細表" AS
SELECT t."客戶代號", c."客戶簡稱", c."電話1", c."業務代號", c."業務人員",
       t."請款年月", t."應收金額", t."已收金額", t."折讓",
       t."應收金額" - t."已收金額" AS "未收金額"
  FROM (SELECT j."客戶代號", j."請款年月",
               coalesce(sum(j."總計"), 0)     AS "應收金額",
               coalesce(sum(j."已收金額"), 0) AS "已收金額",
               coalesce(sum((SELECT sum(d."折讓金額") FROM "收款銷帳明細" d
                              WHERE d."工單單號" = j."工單單號")), 0) AS "折讓"
          FROM "製版資料" j
         WHERE coalesce(j."請款年月", '') <> ''
         GROUP BY j."客戶代號", j."請款年月") t
  LEFT JOIN "客戶資料" c ON c."客戶代號" = t."客戶代號";

-- Allowances per vendor and billing month: the payment write-off lines'
-- allowances, each in the billing month of its purchase. One row per pair.
CREATE VIEW "付款明細表_A" AS
SELECT m."廠商代號", m."請款年月", coalesce(sum(d."折讓金額"), 0) AS "折讓"
  FROM "付款銷帳明細" d
  JOIN "採購請款年月" m ON m."採購單號" = d."採購單號"
 GROUP BY m."廠商代號", m."請款年月";

-- Payables per vendor and billing month, the receivables' twin over the
-- purchases (outsourcing purchases included): owed (總計), settled (已付金額,
-- allowances included), open, and the allowances of the purchases' payment
-- write-off lines (付款明細表_A's sums). Each purchase's allowance is read by
-- its number inside the grouped rows, so a vendor range narrows every read.
CREATE VIEW "付款明細表" AS
SELECT t."廠商代號", v."廠商簡稱", v."電話1", t."請款年月",
       t."應付金額", t."已付金額",
       t."應付金額" - t."已付金額" AS "未付金額",
       t."折讓"
  FROM (SELECT m."廠商代號", m."請款年月",
               coalesce(sum(p."總計"), 0)     AS "應付金額",
               coalesce(sum(p."已付金額"), 0) AS "已付金額",
               coalesce(sum((SELECT sum(d."折讓金額") FROM "付款銷帳明細" d
                              WHERE d."採購單號" = p."採購單號")), 0) AS "折讓"
          FROM "採購資料" p
          JOIN "採購請款年月" m ON m."採購單號" = p."採購單號"
         GROUP BY m."廠商代號", m."請款年月") t
  LEFT JOIN "廠商資料" v ON v."廠商代號" = t."廠商代號";

CREATE VIEW "錯誤記錄總表查詢" AS
SELECT "員工代號", "員工姓名", "損失金額", "個人負擔"
  FROM "錯誤記錄總表_暫存";

-- Every purchase line with its purchase's vendor and date and the vendor's
-- short name and tax rate; every purchase counts, paid or not, received or
-- not.
CREATE VIEW "廠商應付明細" AS
SELECT p."廠商代號", v."廠商簡稱", d."採購單號", p."採購日期", d."序",
       d."物料代號", d."物料名稱", d."數量", d."單位", d."單價", d."小計",
       v."發票稅率"
  FROM "採購明細" d
  JOIN "採購資料" p ON p."採購單號" = d."採購單號"
  LEFT JOIN "廠商資料" v ON v."廠商代號" = p."廠商代號";

-- Per vendor and billing month, the sums of the purchases' amounts, taxes and
-- totals, with the vendor's short name, phone and contact.
CREATE VIEW "每月付款" AS
SELECT t."廠商代號", v."廠商簡稱", v."電話1", v."聯絡人", t."請款年月",
       t."合計", t."稅額", t."總計"
  FROM (SELECT m."廠商代號", m."請款年月",
               coalesce(sum(p."合計"), 0) AS "合計",
               coalesce(sum(p."稅額"), 0) AS "稅額",
               coalesce(sum(p."總計"), 0) AS "總計"
          FROM "採購資料" p
          JOIN "採購請款年月" m ON m."採購單號" = p."採購單號"
         GROUP BY m."廠商代號", m."請款年月") t
  LEFT JOIN "廠商資料" v ON v."廠商代號" = t."廠商代號";
