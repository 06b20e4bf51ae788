// The object archive byte for byte: primitives, text prefixes, counts, object references and
// the shared index counter, the write buffer, and the reader's refusals.
#include <gtest/gtest.h>

#include "project/archive.h"
#include "project/layer_objects.h"
#include "project/line.h"
#include "project_test_support.h"

namespace kt::project {
namespace {

using test::Bytes;

template <typename F>
std::vector<uint8_t> store(F&& write) {
    MemorySink sink;
    CArchive ar(sink);
    write(ar);
    ar.flush();
    return sink.bytes;
}

TEST(Archive, PrimitivesAreLittleEndian) {
    const auto bytes = store([](CArchive& ar) {
        ar.writeInt32(-2);
        ar.writeWord(0x1234);
        ar.writeDword(0xA1B2C3D4);
        ar.writeReal(0.5);
        ar.writePoint({1, -1});
    });
    const auto want = Bytes{}.i32(-2).word(0x1234).dword(0xA1B2C3D4).real(0.5).i32(1).i32(-1).b;
    EXPECT_EQ(bytes, want);
    EXPECT_EQ(bytes[0], 0xFE);
    EXPECT_EQ(bytes[6], 0xD4);
    EXPECT_EQ(bytes[17], 0x3F);   // 0.5 = 0x3FE0000000000000, high byte last
}

TEST(Archive, TextLengthPrefixes) {
    struct Case {
        size_t length;
        std::vector<uint8_t> prefix;
    };
    const Case cases[] = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {300, {0xFF, 0x2C, 0x01}},
        {65533, {0xFF, 0xFD, 0xFF}},
        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        const std::string text(c.length, 'a');
        const auto bytes = store([&](CArchive& ar) { ar.writeText(text); });
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.length) << c.length;
        EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), bytes.begin())) << c.length;

        MemorySource source(bytes.data(), bytes.size());
        CArchive in(source);
        EXPECT_EQ(in.readText(), text) << c.length;
        EXPECT_EQ(in.remaining(), 0u);
    }
}

TEST(Archive, TextsAreWindows1250InTheFileAndUtf8Inside) {
    const std::string polish = "Zażółć gęślą jaźń €";
    const auto bytes = store([&](CArchive& ar) { ar.writeText(polish); });
    const auto want = Bytes{}.byte(19).raw(std::string("Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1 \x80")).b;
    EXPECT_EQ(bytes, want);

    // Every byte of the code page survives a read and a write, the undefined ones included.
    std::string all;
    for (int b = 1; b < 256; ++b) all += char(b);
    const auto raw = Bytes{}.byte(0xFF).word(255).raw(all).b;
    MemorySource source(raw.data(), raw.size());
    CArchive in(source);
    const std::string utf8 = in.readText();
    EXPECT_EQ(store([&](CArchive& ar) { ar.writeText(utf8); }), raw);

    // What the code page cannot hold is written as '?'.
    EXPECT_EQ(store([](CArchive& ar) { ar.writeText("a\xE2\x8C\x98z\xFF"); }), (Bytes{}.byte(4).raw("a?z?").b));
}

TEST(Archive, ReadsTheWideTextForm) {
    // 0xFF, 0xFFFE, then a length in 16-bit characters and UTF-16LE: "Łódź" and a character
    // outside the code page.
    const auto bytes = Bytes{}.byte(0xFF).word(0xFFFE).byte(5).word(0x0141).word(0x00F3).word(0x0064)
                           .word(0x017A).word(0x2318).b;
    MemorySource source(bytes.data(), bytes.size());
    CArchive in(source);
    EXPECT_EQ(in.readText(), "Łódź?");

    const auto longForm = Bytes{}.byte(0xFF).word(0xFFFE).byte(0xFF).word(2).word('o').word('k').b;
    MemorySource source2(longForm.data(), longForm.size());
    CArchive in2(source2);
    EXPECT_EQ(in2.readText(), "ok");
}

TEST(Archive, CountsUseTheWordOrTheDwordForm) {
    EXPECT_EQ(store([](CArchive& ar) { ar.writeCount(0xFFFE); }), (Bytes{}.word(0xFFFE).b));
    EXPECT_EQ(store([](CArchive& ar) { ar.writeCount(0xFFFF); }), (Bytes{}.word(0xFFFF).dword(0xFFFF).b));

    const auto big = Bytes{}.word(0xFFFF).dword(3).zeros(6).b;
    MemorySource source(big.data(), big.size());
    CArchive in(source);
    EXPECT_EQ(in.readCount(2), 3u);
}

TEST(Archive, ClassRecordsAndIndicesShareOneCounter) {
    CLine line1, line2;
    line1.integerA = 7;
    CLayer1 block1, block2;
    CLayer2 other;
    const auto bytes = store([&](CArchive& ar) {
        ar.writeObject(&line1);    // class 1, object 2
        ar.writeObject(&line2);    // object 3
        ar.writeObject(&block1);   // class 4, object 5
        ar.writeObject(&other);    // class 6, object 7
        ar.writeObject(&block2);   // 0x8004, object 8
        ar.writeObject(nullptr);
    });
    constexpr size_t kLine = 80, kBlock1 = 184 + 1, kBlock2 = 48 + 12 + 1;
    size_t at = 0;
    auto expectAt = [&](const std::vector<uint8_t>& want, size_t skip) {
        ASSERT_LE(at + want.size(), bytes.size());
        EXPECT_TRUE(std::equal(want.begin(), want.end(), bytes.begin() + std::ptrdiff_t(at))) << "at " << at;
        at += want.size() + skip;
    };
    expectAt(Bytes{}.classRecord("CLine").b, kLine);
    expectAt(Bytes{}.word(0x8001).b, kLine);
    expectAt(Bytes{}.classRecord("CLayer1").b, kBlock1);
    expectAt(Bytes{}.classRecord("CLayer2").b, kBlock2);
    expectAt(Bytes{}.word(0x8004).b, kBlock1);
    expectAt(Bytes{}.word(0x0000).b, 0);
    EXPECT_EQ(at, bytes.size());
    // The first line's fields follow its class record directly: four points, then integer A.
    EXPECT_EQ(bytes[11 + 32], 7);
}

TEST(Archive, ReaderAcceptsBackReferencesNullsAndTheBigForms) {
    CLine line;
    line.integerB = 42;
    MemorySink sink;
    {
        CArchive ar(sink);
        ar.writeObject(&line);   // class 1, object 2
        ar.flush();
    }
    Bytes file;
    file.raw(sink.bytes);
    file.word(0x0002);                          // a second reference to object 2
    file.word(0x0000);                          // null
    file.word(0x7FFF).dword(0x80000001);        // big form of class 1: a new object (index 3)
    file.raw(std::vector<uint8_t>(sink.bytes.begin() + 11, sink.bytes.end()));
    file.word(0x7FFF).dword(3);                 // big form of a reference to object 3

    MemorySource source(file.b.data(), file.b.size());
    CArchive in(source);
    std::vector<std::unique_ptr<CObject>> objects;
    for (int i = 0; i < 5; ++i) objects.push_back(in.readObject());
    EXPECT_EQ(in.remaining(), 0u);
    ASSERT_EQ(objects[2], nullptr);
    for (int i : {0, 1, 3, 4}) {
        auto* l = dynamic_cast<CLine*>(objects[size_t(i)].get());
        ASSERT_NE(l, nullptr) << i;
        EXPECT_EQ(*l, line) << i;
    }
    EXPECT_NE(objects[0].get(), objects[1].get());   // a second reference is an object of its own
}

TEST(Archive, ReaderRefusesWhatNoWriterProduces) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        ArchiveErrorCode error;
    };
    const std::vector<uint8_t> lineFields(80, 0);
    const Case cases[] = {
        {"unknown class", Bytes{}.classRecord("CCircle").raw(lineFields).b, ArchiveErrorCode::UnknownClass},
        {"class name too long", Bytes{}.word(0xFFFF).word(1).word(0xFFFF).zeros(100).b, ArchiveErrorCode::UnknownClass},
        {"schema 2", Bytes{}.classRecord("CLine", 2).raw(lineFields).b, ArchiveErrorCode::BadSchema},
        {"root class as element", Bytes{}.classRecord("CFlowsetSave").zeros(200).b, ArchiveErrorCode::ClassNotAllowed},
        {"class index never defined", Bytes{}.word(0x8001).raw(lineFields).b, ArchiveErrorCode::BadClassIndex},
        {"class index 0", Bytes{}.word(0x8000).raw(lineFields).b, ArchiveErrorCode::BadClassIndex},
        {"class index names an object", Bytes{}.classRecord("CLine").raw(lineFields).word(0x8002).raw(lineFields).b,
         ArchiveErrorCode::BadClassIndex},
        {"object index names a class", Bytes{}.classRecord("CLine").raw(lineFields).word(0x0001).b,
         ArchiveErrorCode::BadObjectReference},
        {"object index never defined", Bytes{}.word(0x0005).b, ArchiveErrorCode::BadObjectReference},
        {"big object index never defined", Bytes{}.word(0x7FFF).dword(0x7FFFFFFF).b, ArchiveErrorCode::BadObjectReference},
        {"fields cut short", Bytes{}.classRecord("CLine").zeros(79).b, ArchiveErrorCode::EndOfFile},
    };
    for (const Case& c : cases) {
        MemorySource source(c.bytes.data(), c.bytes.size());
        CArchive in(source);
        try {
            for (int i = 0; i < 3; ++i) in.readObject();
            ADD_FAILURE() << c.what << ": read without error";
        } catch (const ArchiveError& e) {
            EXPECT_EQ(e.code(), c.error) << c.what;
        }
    }
}

TEST(Archive, AnElementOfAnotherClassFailsBeforeItsFieldsAreRead) {
    // Only the class record or the reference is there: the refusal needs none of the fields.
    const std::vector<uint8_t> lineFields(80, 0);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int readsBefore;   // elements of the expected class read first
    };
    const Case cases[] = {
        {"class record", Bytes{}.classRecord("CLine").b, 0},
        {"class index", Bytes{}.classRecord("CLine").raw(lineFields).word(0x8001).b, 1},
        {"second reference", Bytes{}.classRecord("CLine").raw(lineFields).word(0x0002).b, 1},
    };
    for (const Case& c : cases) {
        MemorySource source(c.bytes.data(), c.bytes.size());
        CArchive in(source);
        std::vector<std::unique_ptr<CObject>> kept;   // second references need their originals alive
        for (int i = 0; i < c.readsBefore; ++i) {
            kept.push_back(in.readObject(&CLine::classInfo));
            ASSERT_NE(kept.back(), nullptr) << c.what;
        }
        try {
            in.readObject(&CLayer1::classInfo);
            ADD_FAILURE() << c.what << ": read without error";
        } catch (const ArchiveError& e) {
            EXPECT_EQ(e.code(), ArchiveErrorCode::WrongClass) << c.what;
        }
        EXPECT_EQ(in.remaining(), 0u) << c.what;
    }
}

TEST(Archive, CountsAndLengthsBeyondTheInputFailBeforeAllocating) {
    // A count of four billion objects in a 100-byte input, and texts of four billion bytes or
    // characters: refused from the size of the input alone.
    auto expectError = [](const std::vector<uint8_t>& bytes, auto read, ArchiveErrorCode want) {
        MemorySource source(bytes.data(), bytes.size());
        CArchive in(source);
        try {
            read(in);
            ADD_FAILURE() << "read without error";
        } catch (const ArchiveError& e) {
            EXPECT_EQ(e.code(), want);
        }
    };
    expectError(Bytes{}.word(0xFFFF).dword(0xFFFFFFF0).zeros(94).b, [](CArchive& a) { a.readCount(2); },
                ArchiveErrorCode::CountTooLarge);
    expectError(Bytes{}.word(60).zeros(100).b, [](CArchive& a) { a.readCount(2); }, ArchiveErrorCode::CountTooLarge);
    expectError(Bytes{}.byte(0xFF).word(0xFFFF).dword(0xFFFFFFFF).zeros(93).b, [](CArchive& a) { a.readText(); },
                ArchiveErrorCode::TextTooLong);
    expectError(Bytes{}.byte(0xFF).word(0xFFFE).byte(0xFF).word(0xFFFF).dword(0x80000000).zeros(80).b,
                [](CArchive& a) { a.readText(); }, ArchiveErrorCode::TextTooLong);
    expectError(Bytes{}.byte(10).zeros(9).b, [](CArchive& a) { a.readText(); }, ArchiveErrorCode::TextTooLong);
    expectError(Bytes{}.zeros(3).b, [](CArchive& a) { a.readInt32(); }, ArchiveErrorCode::EndOfFile);
}

TEST(Archive, SecondReferencesCannotMultiplyALongCaption) {
    // One block with a 60000-byte caption, then 20000 two-byte references to it: 100 kB of
    // input that would otherwise ask for 1.2 GB of copies.
    CLayer1 block;
    block.label.assign(60000, 'a');
    MemorySink sink;
    {
        CArchive ar(sink);
        ar.writeObject(&block);   // class 1, object 2
        ar.flush();
    }
    Bytes file;
    file.raw(sink.bytes);
    for (int i = 0; i < 20000; ++i) file.word(0x0002);

    MemorySource source(file.b.data(), file.b.size());
    CArchive in(source);
    auto original = in.readObject();
    ASSERT_NE(original, nullptr);
    // A handful of copies is what the input can justify and reads as before.
    for (int i = 0; i < 10; ++i) {
        auto copy = in.readObject();
        ASSERT_NE(dynamic_cast<CLayer1*>(copy.get()), nullptr);
        EXPECT_EQ(static_cast<CLayer1*>(copy.get())->label.size(), 60000u);
    }
    try {
        for (int i = 10; i < 20000; ++i) in.readObject();
        ADD_FAILURE() << "every copy was made";
    } catch (const ArchiveError& e) {
        EXPECT_EQ(e.code(), ArchiveErrorCode::TooManyCopies);
    }
}

TEST(Archive, ASourceLongerThanItsSizeCannotLiftTheLimits) {
    // A file that grows after its size was taken: the limits stay those of the size.
    struct GrowingSource : MemorySource {
        using MemorySource::MemorySource;
        uint64_t size() const override { return 4; }
    };
    const auto bytes = Bytes{}.dword(7).byte(0xFF).word(0xFFFF).dword(0x7FFFFFFF).zeros(64).b;
    GrowingSource source(bytes.data(), bytes.size());
    CArchive in(source);
    EXPECT_EQ(in.readDword(), 7u);
    try {
        in.readText();
        ADD_FAILURE() << "a 2 GB text was read";
    } catch (const ArchiveError& e) {
        EXPECT_EQ(e.code(), ArchiveErrorCode::TextTooLong);
    }
}

TEST(Archive, WritesThroughA4096ByteBuffer) {
    struct ChunkSink : ByteSink {
        bool write(const uint8_t*, size_t size) override {
            chunks.push_back(size);
            return true;
        }
        std::vector<size_t> chunks;
    } sink;
    CArchive ar(sink);
    for (int i = 0; i < 2500; ++i) ar.writeDword(uint32_t(i));
    EXPECT_EQ(sink.chunks, (std::vector<size_t>{4096, 4096}));
    ar.flush();
    EXPECT_EQ(sink.chunks, (std::vector<size_t>{4096, 4096, 1808}));
}

TEST(Archive, ASinkThatRefusesBytesFailsTheWrite) {
    struct FullDisk : ByteSink {
        bool write(const uint8_t*, size_t) override { return false; }
    } sink;
    CArchive ar(sink);
    ar.writeDword(1);
    try {
        ar.flush();
        ADD_FAILURE() << "flush reported success";
    } catch (const ArchiveError& e) {
        EXPECT_EQ(e.code(), ArchiveErrorCode::WriteFailed);
    }
}

}  // namespace
}  // namespace kt::project
