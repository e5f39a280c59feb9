// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "fault_matchers.h"
#include "number/errors.h"
#include "number/real_item.h"
#include "number/text_file.h"
#include "support/failing_files.h"

namespace nestora::testing {
namespace {

// Every test starts and ends with no pending code, so that one test's code
// never shows up in the next.
class TextFileTest : public ::testing::Test {
  protected:
    void SetUp() override { IOResultCode = 0; }
    void TearDown() override {
        // CloseFile on a file that is already closed leaves code 103, as the wrong-mode test
        // shows, so only a file a test left open is closed here; the code is zeroed after it so a
        // failing close cannot reach the next test.
        if (file.mode != FileMode::Closed) CloseFile(file);
        IOResultCode = 0;
    }

    // The pending code, cleared.
    static std::int32_t TakeCode() {
        // The code is kept per thread (see TheCodeBelongsToItsThread), so this takes the test
        // thread's own code; taking it after each expected failure keeps one step's code from
        // being blamed on the next.
        const std::int32_t code = IOResultCode;
        IOResultCode = 0;
        return code;
    }

    // Writes the bytes to in.txt and opens it through files, so every system call the file makes
    // is counted and can be refused; an open that leaves a code is a fatal failure of this helper.
    void OpenToRead(const std::string& bytes) {
        AssignFile(file, folder.write("in.txt", bytes), files);
        Reset(file);
        ASSERT_EQ(TakeCode(), 0);
    }
    // Rewrite opens out.txt for writing; Written reads the same name back.
    void OpenToWrite() {
        AssignFile(file, folder.file("out.txt"), files);
        Rewrite(file);
        ASSERT_EQ(TakeCode(), 0);
    }
    // Reads out.txt straight from the folder, so it shows only bytes already handed to the system,
    // not those still in the file's buffer.
    std::string Written() const { return ScratchFolder::read(folder.file("out.txt")); }

    // Scratch folder that holds in.txt, out.txt and any other names a test asks for.
    ScratchFolder folder;
    // Every open, read, write, sync and close of the file goes through this, which counts the
    // calls, records write sizes and can refuse the nth call of a kind with a given code.
    FailingFiles files;
    // The file under test; TearDown closes it if a test leaves it open.
    TextFile file;
};

// One worked line: integer rows go through WriteIntegerItem, the others through WriteRealItem;
// readBack differs from value only where the written text rounds it.
struct WorkedLine {
    bool integer;
    Extended value;     // what is written
    const char* item;   // the line's text, without CR LF
    Extended readBack;  // what reading the line gives
};

// Each real item in the table is 23 characters: a sign or blank, one digit, a point, 14 digits, E
// and a signed four-digit exponent. Rounding to 15 digits is why 0.123456789012345678 reads back
// as 0.123456789012346. Integers are written unpadded, down to the smallest 32-bit value.
const std::vector<WorkedLine> kWorkedLines = {
    {false, 50000, " 5.00000000000000E+0004", 50000},
    {false, 10000, " 1.00000000000000E+0004", 10000},
    {false, 0.085L, " 8.50000000000000E-0002", 0.085L},
    {false, 0.03L, " 3.00000000000000E-0002", 0.03L},
    {false, 0.06L, " 6.00000000000000E-0002", 0.06L},
    {false, 1, " 1.00000000000000E+0000", 1},
    {false, 12000, " 1.20000000000000E+0004", 12000},
    {false, -12345.678L, "-1.23456780000000E+0004", -12345.678L},
    {false, 0.123456789012345678L, " 1.23456789012346E-0001", 0.123456789012346L},
    {false, 1.0L / 3, " 3.33333333333333E-0001", 0.333333333333333L},
    {false, 2.0L / 3, " 6.66666666666667E-0001", 0.666666666666667L},
    {false, 1e20L, " 1.00000000000000E+0020", 1e20L},
    {true, 25, "25", 25},
    {true, -7, "-7", -7},
    {true, -2147483648.0L, "-2147483648", -2147483648.0L},
};

TEST_F(TextFileTest, WorkedItemsAreWrittenAndReadBack) {
    OpenToWrite();
    std::string expected;
    for (const auto& line : kWorkedLines) {
        // Each integer row's value is whole and within 32 bits, so truncating and narrowing it
        // keep it exactly.
        if (line.integer)
            WriteIntegerItem(file, static_cast<std::int32_t>(fp::truncToInt64(line.value)));
        else
            WriteRealItem(file, line.value);
        // A line end is written as CR LF, which is why expected gains CR LF per row.
        WriteLineEnd(file);
        // CheckIO raises any pending code, so a write that failed shows up at the row that caused
        // it.
        EXPECT_NO_THROW(CheckIO()) << line.item;
        expected += std::string(line.item) + "\r\n";
    }
    // Bytes short of a full buffer reach the system only at the close, so the file is compared
    // only after it.
    CloseFile(file);
    EXPECT_NO_THROW(CheckIO());
    ASSERT_EQ(Written(), expected);

    // The closed file is given the same name again and opened for reading, so the read-back sees
    // exactly the bytes written.
    AssignFile(file, folder.file("out.txt"), files);
    Reset(file);
    for (const auto& line : kWorkedLines) {
        const Extended value =
            line.integer ? static_cast<Extended>(ReadIntegerItem(file)) : ReadRealItem(file);
        // SkipLine passes the rest of the line and its CR LF, leaving the next row's item next to
        // read.
        SkipLine(file);
        EXPECT_NO_THROW(CheckIO()) << line.item;
        // Compared exactly: readBack is the value the item's text stands for, not the value first
        // written.
        EXPECT_EQ(value, line.readBack) << line.item;
    }
}

TEST_F(TextFileTest, WriteRealItemWritesTheRealItemText) {
    OpenToWrite();
    // Negative zero, infinity, NaN and the smallest denormal: whatever RealItemText gives for each
    // is what must reach the file, written back to back with no line ends.
    const Extended values[] = {-0.0L, std::numeric_limits<Extended>::infinity(),
                               std::numeric_limits<Extended>::quiet_NaN(),
                               std::numeric_limits<Extended>::denorm_min()};
    std::string expected;
    for (Extended v : values) {
        WriteRealItem(file, v);
        expected += RealItemText(v);
    }
    CloseFile(file);
    // Writing these values leaves no code.
    EXPECT_EQ(TakeCode(), 0);
    EXPECT_EQ(Written(), expected);
}

// Bytes reach the operating system in whole buffers of 128, and the rest at
// the close; a line end hands nothing over.
TEST_F(TextFileTest, TheBufferDecidesWhenBytesReachTheSystem) {
    OpenToWrite();
    // Each real item with its CR LF is 25 bytes, so five lines fill 125 of the 128 and nothing is
    // handed over yet.
    for (int i = 0; i < 5; ++i) {  // 5 × 25 = 125 bytes
        WriteRealItem(file, 65000);
        WriteLineEnd(file);
    }
    EXPECT_TRUE(files.writeSizes().empty());
    EXPECT_EQ(Written(), "");
    WriteIntegerItem(file, 12345);  // crosses 128
    // The five digits make 130 bytes: one write of 128 goes out and 2 bytes stay behind.
    EXPECT_EQ(files.writeSizes(), std::vector<std::size_t>{128});
    EXPECT_EQ(Written().size(), 128u);
    // The CR LF raises the 2 buffered bytes to 4 without a write.
    WriteLineEnd(file);
    EXPECT_EQ(files.writeSizes().size(), 1u);
    CloseFile(file);
    // The close hands over the last 4 bytes, "45" and CR LF, for 132 in all.
    EXPECT_EQ(files.writeSizes(), (std::vector<std::size_t>{128, 4}));
    EXPECT_EQ(Written().size(), 132u);
    EXPECT_EQ(TakeCode(), 0);
}

TEST_F(TextFileTest, FlushToDiskHandsOverAndSyncs) {
    OpenToWrite();
    WriteIntegerItem(file, 10);
    WriteLineEnd(file);
    // Hands over the 4 buffered bytes as one write and syncs.
    FlushToDisk(file);
    EXPECT_EQ(TakeCode(), 0);
    EXPECT_EQ(Written(), "10\r\n");
    EXPECT_EQ(files.writeSizes(), std::vector<std::size_t>{4});
    EXPECT_EQ(files.calls(FileCall::Sync), 1);
    FlushToDisk(file);  // nothing buffered: no write, still a sync
    EXPECT_EQ(files.writeSizes().size(), 1u);
    EXPECT_EQ(files.calls(FileCall::Sync), 2);
    // The flush emptied the buffer, so the close makes no further write.
    CloseFile(file);
    EXPECT_EQ(files.writeSizes().size(), 1u);
}

TEST_F(TextFileTest, ReopeningAnOpenFileClosesItFirst) {
    OpenToWrite();
    WriteIntegerItem(file, 10);
    AssignFile(file, folder.write("in.txt", "7\r\n"), files);  // keeps what was written
    // The new assignment closed the output file, which handed its unterminated "10" to the system.
    EXPECT_EQ(Written(), "10");
    Reset(file);
    Reset(file);  // and again: the first handle is given back
    EXPECT_EQ(ReadIntegerItem(file), 7);
    CloseFile(file);
    EXPECT_EQ(TakeCode(), 0);
    // Equal counts show that every handle opened here, the first Reset's included, was given back.
    EXPECT_EQ(files.calls(FileCall::Open), files.calls(FileCall::Close));
}

TEST_F(TextFileTest, ReadingFillsTheBuffer128BytesAtATime) {
    std::string bytes;
    // Each line is seven digits and CR LF, 9 bytes, so 30 lines make 270.
    for (int i = 0; i < 30; ++i) bytes += std::to_string(1000000 + i) + "\r\n";  // 270 bytes
    OpenToRead(bytes);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(ReadIntegerItem(file), 1000000 + i);
        SkipLine(file);
    }
    EXPECT_EQ(files.calls(FileCall::Read), 3);  // 128 + 128 + 14
    // Past the end an integer item reads as 0 and leaves no code.
    EXPECT_EQ(ReadIntegerItem(file), 0);
    EXPECT_EQ(files.calls(FileCall::Read), 4);  // the one that finds the end
    EXPECT_EQ(ReadIntegerItem(file), 0);
    EXPECT_EQ(files.calls(FileCall::Read), 4);  // the end is remembered
    EXPECT_EQ(TakeCode(), 0);
}

// One reading scenario: I reads an integer item, R a real item, S skips a
// line; each step gives its value and leaves its code.
struct Step {
    char op;
    // The value the step must give; 0 for S, which gives none.
    Extended value;
    // The code pending after the step; 106 is Invalid numeric input, as CheckIO's table shows.
    std::int32_t code;
};
struct ReadCase {
    const char* name;
    // The file's whole contents.
    std::string bytes;
    std::vector<Step> steps;
};

std::vector<ReadCase> ReadCases() {
    // 62 zeros and "15" make a 64-character real token, so the "25" after them falls outside it.
    const std::string zeros62(62, '0');
    // Integer tokens stop at 32 characters and the rest becomes the next token (30 zeros and "12",
    // then "34"); Ctrl-Z and the file's end make later reads give 0 with no code; 126 blanks put
    // "12" in the first 128-byte fill and "345" in the next.
    return {
        {"blank lines and blanks before a value are passed over",
         "\r\n  \r\n\t 42\r\n7\r\n",
         {{'I', 42, 0}, {'S', 0, 0}, {'I', 7, 0}}},
        {"tabs separate items on one line",
         "\t12\t34\r\n56\r\n",
         {{'I', 12, 0}, {'I', 34, 0}, {'S', 0, 0}, {'I', 56, 0}}},
        {"text after a blank is dropped by SkipLine",
         "10 abc\r\n20\r\n",
         {{'I', 10, 0}, {'S', 0, 0}, {'I', 20, 0}}},
        {"text joined to an integer", "12x\r\n5\r\n", {{'I', 12, 106}, {'S', 0, 0}, {'I', 5, 0}}},
        {"text joined to a real", "1.5x\r\n", {{'R', 15, 106}, {'S', 0, 0}, {'R', 0, 0}}},
        {"an integer out of range", "2147483648\r\n", {{'I', -2147483648.0L, 106}}},
        {"an infinity's item does not parse", "                   +Inf\r\n", {{'R', 0, 106}}},
        {"an integer token is cut at 32 characters",
         std::string(30, '0') + "12" + "34\r\n",
         {{'I', 12, 0}, {'I', 34, 0}}},
        {"a real token is cut at 64 characters, SkipLine drops the rest",
         zeros62 + "15" + "25\r\n7\r\n",
         {{'R', 15, 0}, {'S', 0, 0}, {'R', 7, 0}}},
        {"a lone CR is no line end", "1\r2\r\n3\r\n", {{'I', 1, 0}, {'S', 0, 0}, {'I', 3, 0}}},
        {"a lone CR separates items", "1\r2\r\n", {{'I', 1, 0}, {'I', 2, 0}}},
        {"an LF alone ends a line", "1 x\n2\n", {{'I', 1, 0}, {'S', 0, 0}, {'I', 2, 0}}},
        {"Ctrl-Z ends the text for good",
         std::string("1\r\n\x1a") + "2\r\n3\r\n",
         {{'I', 1, 0}, {'S', 0, 0}, {'I', 0, 0}, {'S', 0, 0}, {'I', 0, 0}, {'R', 0, 0}}},
        {"Ctrl-Z inside a token ends it",
         std::string("12\x1a") + "34",
         {{'I', 12, 0}, {'I', 0, 0}}},
        {"a short file reads 0 from its end on",
         "10\r\n20\r\n5E4\r\n",
         {{'I', 10, 0},
          {'S', 0, 0},
          {'I', 20, 0},
          {'S', 0, 0},
          {'R', 50000, 0},
          {'S', 0, 0},
          {'R', 0, 0},
          {'S', 0, 0},
          {'I', 0, 0},
          {'S', 0, 0}}},
        {"an empty file", "", {{'I', 0, 0}, {'R', 0, 0}, {'S', 0, 0}}},
        {"only blanks", " \t\r\n\r\n ", {{'R', 0, 0}}},
        {"no line end at the end", "42", {{'I', 42, 0}, {'S', 0, 0}, {'I', 0, 0}}},
        {"a byte above 127 is part of the token", "12\xA0\r\n", {{'I', 12, 106}}},
        {"a token across the buffer's edge",
         std::string(126, ' ') + "12345\r\n",
         {{'I', 12345, 0}}},
        {"a line across the buffer's edge",
         "1 " + std::string(200, 'x') + "\r\n2\r\n",
         {{'I', 1, 0}, {'S', 0, 0}, {'I', 2, 0}}},
        {"the settings example",
         "10\r\n-10\r\n 6.50000000000000E+0004\r\n 7.50000000000000E-0002\r\n20\r\n",
         {{'I', 10, 0},
          {'S', 0, 0},
          {'I', -10, 0},
          {'S', 0, 0},
          {'R', 65000, 0},
          {'S', 0, 0},
          {'R', 0.075L, 0},
          {'S', 0, 0},
          {'I', 20, 0},
          {'S', 0, 0}}},
    };
}

TEST_F(TextFileTest, ReadingItemsAndLines) {
    // Each case rewrites in.txt and opens it; the file is closed at the end of the case, so the
    // next AssignFile starts from a closed file.
    for (const auto& c : ReadCases()) {
        SCOPED_TRACE(c.name);
        OpenToRead(c.bytes);
        int index = 0;
        for (const auto& step : c.steps) {
            ++index;
            // Stays 0 for S, matching the 0 each S step expects.
            Extended value = 0;
            if (step.op == 'I') value = ReadIntegerItem(file);
            if (step.op == 'R') value = ReadRealItem(file);
            if (step.op == 'S') SkipLine(file);
            EXPECT_EQ(value, step.value) << "step " << index << " " << step.op;
            // Taking the code after every step checks it and keeps it from reaching the next step.
            EXPECT_EQ(TakeCode(), step.code) << "step " << index << " " << step.op;
        }
        CloseFile(file);
        EXPECT_EQ(TakeCode(), 0);
    }
}

TEST_F(TextFileTest, AnOverflowingRealLeavesTheCallersValue) {
    OpenToRead("1E4933\r\n5\r\n");
    Extended value = 7;
    // The overflowing item raises EOverflow instead of returning, so the assignment never happens
    // and value keeps 7.
    EXPECT_FAULT(value = ReadRealItem(file), EOverflow, "Floating point overflow");
    EXPECT_EQ(value, 7);
    // The overflow is raised, not left as a pending code.
    EXPECT_EQ(TakeCode(), 0);
    // Reading goes on: the next line's 5 is read normally.
    SkipLine(file);
    EXPECT_EQ(ReadRealItem(file), 5);
}

TEST_F(TextFileTest, CheckIORaisesThePendingCodeWithItsMessage) {
    struct Row {
        std::int32_t code;
        std::string message;
    };
    // Codes from 10000 up quote the system's message for the code less 10000 (5 and 123 on
    // Windows) before the hint; codes without words of their own, such as 103 or -1, show as I/O
    // error and the number.
    const std::vector<Row> rows = {
        {2, "File not found"},
        {3, "Invalid filename"},
        {4, "Too many open files"},
        {5, "File access denied"},
        {100, "Read beyond end of file"},
        {101, "Disk full"},
        {103, "I/O error 103"},
        {104, "I/O error 104"},
        {105, "I/O error 105"},
        {106, "Invalid numeric input"},
        {112, "I/O error 112"},
#ifdef _WIN32
        // The system's own words for its codes (Windows' error 5 and 123), as
        // this Windows words them.
        {10005, std::system_category().message(5) +
                    ": check the file's name and the folders on its path (I/O error 10005)"},
        {10123, std::system_category().message(123) +
                    ": check the file's name and the folders on its path (I/O error 10123)"},
#else
        {10005,
         "Input/output error: check the file's name and the folders on its path (I/O error "
         "10005)"},
        {10040,
         "Too many levels of symbolic links: check the file's name and the folders on its path "
         "(I/O error 10040)"},
#endif
        {130,
         "Not an ordinary file but a pipe, a device, a socket or a folder, which Nestora does not "
         "read: name an ordinary file (I/O error 130)"},
        {131,
         "Larger than 1 MiB, more than any file Nestora writes, so it is not read: name the right "
         "file (I/O error 131)"},
        {-1, "I/O error -1"},
    };
    // Each code is raised twice: once to check the type and message, once to catch it and read its
    // code, since the first raise cleared it.
    for (const auto& row : rows) {
        IOResultCode = row.code;
        EXPECT_FAULT(CheckIO(), EInOutError, row.message);
        EXPECT_EQ(IOResultCode, 0) << row.code;  // cleared before raising
        try {
            IOResultCode = row.code;
            CheckIO();
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.code(), row.code);
        }
    }
    EXPECT_NO_THROW(CheckIO());  // nothing pending
}

TEST_F(TextFileTest, TheCodeBelongsToItsThread) {
    // The code is per thread: a new thread starts at 0, and reading it there leaves this thread's
    // 106 in place.
    IOResultCode = 106;
    std::int32_t seen = -1;
    std::thread([&seen] { seen = IOResultCode; }).join();
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(TakeCode(), 106);
}

TEST_F(TextFileTest, ItemsOnAFileInTheWrongModeSetTheirCode) {
    OpenToRead("1\r\n");
    // Writing to a file opened for input leaves 105.
    WriteIntegerItem(file, 1);
    // CheckIO clears the 105, so the 105 taken after the line end is the line end's own.
    EXPECT_FAULT(CheckIO(), EInOutError, "I/O error 105");
    WriteLineEnd(file);
    EXPECT_EQ(TakeCode(), 105);
    CloseFile(file);

    OpenToWrite();
    // Reading from a file opened for output gives 0 and leaves 104, for items and SkipLine alike.
    EXPECT_EQ(ReadIntegerItem(file), 0);
    EXPECT_EQ(TakeCode(), 104);
    EXPECT_EQ(ReadRealItem(file), 0);
    EXPECT_EQ(TakeCode(), 104);
    SkipLine(file);
    EXPECT_EQ(TakeCode(), 104);
    CloseFile(file);
    // out.txt stays empty: the refused reads put nothing in it.
    EXPECT_EQ(Written(), "");

    // A closed file: nothing to read, write or close.
    ReadIntegerItem(file);
    // On a closed file reads leave 104, writes and flushes 105, and a close 103.
    EXPECT_EQ(TakeCode(), 104);
    WriteRealItem(file, 1);
    EXPECT_EQ(TakeCode(), 105);
    FlushToDisk(file);
    EXPECT_EQ(TakeCode(), 105);
    CloseFile(file);
    EXPECT_EQ(TakeCode(), 103);

    TextFile never;  // no name was ever assigned
    // Reset with no name leaves 102 and the file stays closed.
    Reset(never);
    EXPECT_EQ(TakeCode(), 102);
    EXPECT_EQ(never.mode, FileMode::Closed);
}

TEST_F(TextFileTest, RefusedOpensLeaveTheFileClosed) {
    // A folder standing where a file is named, for the last two rows.
    std::filesystem::create_directory(folder.file("folder"));
    struct Row {
        const char* what;
        std::string name;
        bool output;
        const char* message;
    };
    const std::vector<Row> rows = {
        {"missing file", folder.file("none.fig"), false, "File not found"},
        {"missing folder, reading", folder.file("gone/x.fig"), false, "Invalid filename"},
        {"missing folder, writing", folder.file("gone/x.fig"), true, "Invalid filename"},
        {"a folder in the file's place, reading", folder.file("folder"), false,
         "File access denied"},
        {"a folder in the file's place, writing", folder.file("folder"), true,
         "File access denied"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row assigns its name to the same file object; each refused open leaves it Closed,
        // so no row starts from an open file.
        AssignFile(file, row.name, files);
        row.output ? Rewrite(file) : Reset(file);
        EXPECT_FAULT(CheckIO(), EInOutError, row.message);
        EXPECT_EQ(file.mode, FileMode::Closed);
        CloseFile(file);  // nothing was opened, so nothing is closed
        EXPECT_EQ(TakeCode(), 103);
    }
    // No row reached a system close, since no open succeeded.
    EXPECT_EQ(files.calls(FileCall::Close), 0);
}

TEST_F(TextFileTest, ARefusedWriteSetsTheSystemsCode) {
    // The first system write is refused with 112.
    files.failAt(FileCall::Write, 1, 112);
    OpenToWrite();
    for (int i = 0; i < 5; ++i) WriteRealItem(file, 1);  // 115 bytes, all buffered
    EXPECT_EQ(TakeCode(), 0);
    // The sixth item makes 138 bytes, so a write of 128 is tried and refused.
    WriteRealItem(file, 1);  // the full buffer is refused
    EXPECT_FAULT(CheckIO(), EInOutError, "I/O error 112");
    CloseFile(file);  // the refused bytes are not offered again
    // CheckIO took the refusal's code, and the close leaves none of its own.
    EXPECT_EQ(TakeCode(), 0);
    EXPECT_EQ(files.writeSizes(), std::vector<std::size_t>{128});
    // Nothing reached the file.
    EXPECT_EQ(Written(), "");
}

TEST_F(TextFileTest, AFullDiskIsReportedAtTheClose) {
    // /dev/full refuses every write, and only some systems have it.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "this system has no /dev/full";
    AssignFile(file, "/dev/full", files);
    Rewrite(file);
    WriteIntegerItem(file, 10);
    WriteLineEnd(file);
    EXPECT_EQ(TakeCode(), 0);  // still in the buffer
    // The close hands over the buffered "10" and CR LF, the system refuses them, and 112 is left
    // while the file still ends closed.
    CloseFile(file);
    EXPECT_FAULT(CheckIO(), EInOutError, "I/O error 112");
    EXPECT_EQ(file.mode, FileMode::Closed);
}

TEST_F(TextFileTest, CloseClosesEvenWhenItFails) {
    struct Row {
        const char* what;
        FileCall kind;
        std::int32_t code;
    };
    const std::vector<Row> rows = {
        {"the hand-over is refused", FileCall::Write, 112},
        {"the close is refused", FileCall::Close, 10005},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // calls(kind) + 1 refuses the next call of that kind, since files keeps counting across
        // rows.
        files.failAt(row.kind, files.calls(row.kind) + 1, row.code);
        OpenToWrite();
        WriteIntegerItem(file, 10);
        // The refused write or close still leaves the file closed with no handle, so a second
        // close finds nothing and leaves 103.
        CloseFile(file);
        EXPECT_EQ(TakeCode(), row.code);
        EXPECT_EQ(file.mode, FileMode::Closed);
        EXPECT_EQ(file.handle, -1);
        CloseFile(file);
        EXPECT_EQ(TakeCode(), 103);
    }
    // Both refused: the hand-over's code says more than the close's.
    files.failAt(FileCall::Write, files.calls(FileCall::Write) + 1, 112);
    OpenToWrite();
    WriteIntegerItem(file, 10);
    files.failAt(FileCall::Close, files.calls(FileCall::Close) + 1, 10005);
    CloseFile(file);
    EXPECT_EQ(TakeCode(), 112);
}

TEST_F(TextFileTest, RefusedReadsAndSyncsSetTheirCodes) {
    // The second read, in the middle of a token, is refused: the token ends
    // there and the code stays; the next read asks the system again.
    files.failAt(FileCall::Read, 2, 10005);
    // 127 blanks put "1" as the last byte of the first 128-byte fill, so the refused second read
    // ends the token at 1.
    OpenToRead(std::string(127, ' ') + "12345\r\n");
    EXPECT_EQ(ReadIntegerItem(file), 1);
    EXPECT_FAULT(CheckIO(), EInOutError, InOutMessage(10005));
    // The refused read took nothing: asking again gives the rest, 2345, with no code.
    EXPECT_EQ(ReadIntegerItem(file), 2345);
    EXPECT_EQ(TakeCode(), 0);
    CloseFile(file);

    // A refused read of a bad token: the bad number is the later failure.
    files.failAt(FileCall::Read, files.calls(FileCall::Read) + 2, 10005);
    // 126 blanks put "1x" at the end of the first fill, so the token already holds a bad byte when
    // the refused read ends it; the item gives 1 and leaves 106, not 10005.
    OpenToRead(std::string(126, ' ') + "1x345\r\n");
    EXPECT_EQ(ReadIntegerItem(file), 1);
    EXPECT_EQ(TakeCode(), 106);
    CloseFile(file);

    // The first sync is refused, so FlushToDisk leaves 112.
    files.failAt(FileCall::Sync, 1, 112);
    OpenToWrite();
    WriteIntegerItem(file, 1);
    FlushToDisk(file);
    EXPECT_FAULT(CheckIO(), EInOutError, "I/O error 112");
}

}  // namespace
}  // namespace nestora::testing
