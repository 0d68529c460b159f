// Jetread: the reader of a Jet 4 (Access) file, run as a process of its own so that a
// damaged file which sends libmdb into an endless loop or an endless allocation only costs
// this process, which its parent (jetfile.cpp) limits and stops. It writes the file's user
// tables to its standard output and nothing else:
//
//   "JETREAD1"
//   per table:  'T' name  then  'U' (its definition cannot be read)
//                         or    'C' rowCount columnCount (name type)*  then  ('R' value*)*
//   'Z' at the end
//
// A count is an unsigned LEB128 number; a text is its byte count plus one followed by its
// UTF-8 bytes, 0 standing for Null. Exit status 0 when the whole file was written, 2 when
// libmdb cannot open it, 3 when it cannot read its catalog.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

// glib before libmdb: mdbtools.h includes it inside extern "C", where glib's C++ templates
// cannot be declared.
#include <glib.h>
#include <mdbtools.h>

namespace {

FILE* out = nullptr;

void count(std::uint64_t n)
{
    do {
        unsigned char b = n & 0x7f;
        n >>= 7;
        if (n)
            b |= 0x80;
        std::fputc(b, out);
    } while (n);
}

void text(const char* s, std::size_t n)
{
    count(std::uint64_t(n) + 1);
    std::fwrite(s, 1, n, out);
}

void text(const char* s) { text(s, std::strlen(s)); }

MdbColumn* column(MdbTableDef* def, unsigned int i)
{
    return static_cast<MdbColumn*>(g_ptr_array_index(def->columns, i));
}

void writeTable(MdbHandle* mdb, MdbCatalogEntry* entry)
{
    std::fputc('T', out);
    text(entry->object_name);
    MdbTableDef* def = mdb_read_table(entry);
    if (!def || !mdb_read_columns(def)) {
        if (def)
            mdb_free_tabledef(def);
        std::fputc('U', out);
        return;
    }
    const unsigned int n = def->num_cols;
    std::fputc('C', out);
    count(def->num_rows);
    count(n);
    for (unsigned int i = 0; i < n; ++i) {
        text(column(def, i)->name);
        count(std::uint64_t(column(def, i)->col_type));
    }
    std::vector<std::vector<char>> buffers(n, std::vector<char>(mdb->bind_size + 1, '\0'));
    std::vector<int> lengths(n, 0);
    for (unsigned int i = 0; i < n; ++i)
        mdb_bind_column(def, int(i + 1), buffers[i].data(), &lengths[i]);
    mdb_rewind_table(def);
    while (mdb_fetch_row(def)) {
        std::fputc('R', out);
        for (unsigned int i = 0; i < n; ++i) {
            const int type = column(def, i)->col_type;
            // OLE objects carry no text; a zero length is Null (or an empty text).
            if (type == MDB_OLE || (lengths[i] == 0 && type != MDB_BOOL) || lengths[i] < 0)
                count(0);
            else
                text(buffers[i].data(), std::size_t(std::min<long>(lengths[i], long(mdb->bind_size))));
        }
    }
    mdb_free_tabledef(def);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: Jetread FILE\n");
        return 1;
    }
    // The stream gets a descriptor of its own; whatever libmdb prints goes to stderr.
    const int fd = dup(STDOUT_FILENO);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    out = fdopen(fd, "wb");
    if (!out)
        return 1;
    static char buffer[1 << 16];
    std::setvbuf(out, buffer, _IOFBF, sizeof buffer);

    MdbHandle* mdb = mdb_open(argv[1], MDB_NOFLAGS);
    if (!mdb)
        return 2;
    mdb_set_date_fmt(mdb, "%Y/%m/%d %H:%M:%S");
    mdb_set_boolean_fmt_numbers(mdb);
    if (!mdb_read_catalog(mdb, MDB_TABLE))
        return 3;
    std::fputs("JETREAD1", out);
    for (unsigned int i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && !mdb_is_system_table(entry))
            writeTable(mdb, entry);
    }
    std::fputc('Z', out);
    // The process ends here: nothing of libmdb is closed that could still fail.
    return std::fflush(out) == 0 ? 0 : 1;
}
