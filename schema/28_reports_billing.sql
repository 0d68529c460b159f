-- Report centre, billing and invoices: the views behind the customers' billing
-- statements and the monthly billing summary, the work tables of the uniform
-- invoice register, and the settings of the statements (margins, remark).

-- One row per priced line of a job, with the job's and the customer's columns.
-- The statement layouts read three positions of the row array: 0 工單單號,
-- 1 客戶代號 and 13 請款年月; the rest by name. A statement's amount before tax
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

-- The uniform invoice register of the last rebuilt two-month period: one row
-- per number of every invoice roll of the period, issued or not. A blank
-- number has 建檔日期 "9999999" and empty values elsewhere. The columns have
-- the types of the like-named columns of Invoprint. Filled and read back by
-- one print inside one transaction, so prints never see each other's rows.
CREATE TABLE "Invoprint報表" (
    "發票號碼" TEXT,     -- 10
    "建檔日期" TEXT,     -- 10, YYY-MM-DD, or 9999999 for a blank number
    "建檔時間" TEXT,     -- hh:mm
    "發票月份" TEXT,     -- 7, YYY + the two months
    "客戶代號" TEXT,     -- 10
    "統一編號" TEXT,     -- 15
    "作廢"     TEXT,     -- N valid, Y void
    "課稅別"   TEXT,     -- 應稅, 零稅率 or 免稅
    "合計"     NUMERIC,
    "稅額"     NUMERIC,
    "總計"     NUMERIC,
    "序"       INTEGER   -- 1, 2, … in the order of the rebuild: roll by roll, number by number
);

-- The header of the last rebuilt period: 年 = its 3-digit year, 月份 = its two
-- months joined by "-". One row after each rebuild.
CREATE TABLE "發票明細表" (
    "年"   TEXT,  -- 3
    "月份" TEXT   -- 5
);

-- Top and bottom margin of the billing statements in twips, the digits typed
-- (at most 8). One row. Without a row the statements print with 500 and 1000;
-- an empty value prints as 0 (its number), while the margin window shows 500
-- or 1000 for it.
CREATE TABLE "邊界設定_請款單" (
    "上邊界" TEXT,  -- 8
    "下邊界" TEXT   -- 8
);

-- The remark printed on every billing statement (any number of lines). One
-- row; no row means no remark.
CREATE TABLE "請款備註預設" (
    "備註" TEXT
);
