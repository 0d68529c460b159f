-- Plate dispatch: delivery notes for the printing plates sent to a printing
-- plant, each naming one plate line of a job order; the view of the plate
-- lines still waiting to go out, and the view the delivery note prints from.
--
-- Saving a note marks its plate line 製版明細.送版 "Y".

-- One row per delivery note. 單號 is "YYYMM" of the saving day and a
-- four-digit serial.
CREATE TABLE "送版資料" (
    "單號"     TEXT NOT NULL CHECK (length("單號") > 0),  -- 9
    "工單單號" TEXT,           -- 9, may be empty
    "序"       INTEGER,        -- 製版明細.序 of the sent plate line; 0 when none was chosen
    "日期"     TEXT,           -- 7, ROC date YYYMMDD, may be empty
    "廠商代號" TEXT,           -- 10, the printing plant
    "聯絡電話" TEXT,           -- 20
    "傳真號碼" TEXT,           -- 20
    "地址"     TEXT,           -- 80
    "客戶代號" TEXT,           -- 10
    "版數"     TEXT,           -- 10, free text
    "附樣"     TEXT,           -- no limit (phrases "B-附樣" or typed)
    "品名"     TEXT,           -- 40
    "送達時間" TEXT,           -- 20, free text
    "備註"     TEXT,           -- 100
    PRIMARY KEY ("單號")
);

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

-- Indexes: the columns of growing tables that windows and views filter, join or
-- order on, besides the keys.
create index "送版資料_工單單號" on "送版資料"("工單單號");
create index "送版資料_日期" on "送版資料"("日期");
create index "送版資料_廠商代號" on "送版資料"("廠商代號");
create index "送版資料_客戶代號" on "送版資料"("客戶代號");
