-- The job window's query panel lists a month's jobs by their numbers, counting and sorting
-- the numbers of the jobs whose customer is on file before it reads a screen of rows: with
-- the customer's code beside the receiving date and the number, the index alone answers
-- that, without a read of each job's row. Browsing by receiving date and number reads the
-- same index, its first two columns being the ones it replaces.
drop index if exists "製版資料_收件日期_工單單號";
create index if not exists "製版資料_收件日期_工單單號_客戶代號" on "製版資料"("收件日期", "工單單號", "客戶代號");
