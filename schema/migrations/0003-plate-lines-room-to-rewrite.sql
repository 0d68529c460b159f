-- Platestock's edit rewrites a material's text in every plate line, receipt and issue that
-- copies it. On the server a rewritten row stays on its page, with its indexes untouched,
-- only when the page has room for it: these tables keep a part of each page free. Pages
-- already full gain it as their rows move on later writes. The file has no such setting.
-- engine: postgresql
alter table "製版明細" set (fillfactor = 70);
alter table "版材入庫資料" set (fillfactor = 70);
alter table "版材出庫資料" set (fillfactor = 70);
-- engine: all
