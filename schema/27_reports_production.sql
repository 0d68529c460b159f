-- Report centre, production: the views over the job orders, their process
-- flow, pricing lines and time sheets that the progress, staff-output and
-- time-statistics reports read. No table of its own.
--
-- Jobs are joined to their process-flow row and customer with outer joins: a
-- job whose flow row or customer is missing is still listed (with empty
-- values there) rather than silently dropped from a report.
--
-- The process steps are 1 設計, 2 分色, 3 電拼, 4 電腦, 5 拼版, 6 打樣, 7 校正,
-- 8 晒版, 9 外送.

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
