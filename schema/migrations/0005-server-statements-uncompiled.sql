-- The server compiles a statement to machine code when its planner's estimate of the work
-- passes a threshold. The payables lists' estimates pass it (the billing month's expression
-- counts its vendor read at each of its uses), and compiling took longer than running them:
-- 150 ms of a count of 350. The suite's statements are short reads and writes, so this
-- database runs them without it. The setting only speeds: an account that may not change
-- the database's settings, or a database another session is changing at that moment (the
-- tests make their schemas side by side in one), leaves it as it is.
-- engine: postgresql
do $$
begin
    if not exists (select 1 from pg_db_role_setting s join pg_database d on d.oid = s.setdatabase
                   where d.datname = current_database() and s.setrole = 0 and 'jit=off' = any (s.setconfig)) then
        execute format('alter database %I set jit = off', current_database());
    end if;
exception when others then
    null;
end
$$;
-- engine: all
