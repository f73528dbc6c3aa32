// Every input that once made a fuzz target fail, run through that target's own entry
// point. In the sanitizer build a memory error, undefined behaviour or a failed limit
// check stops the program, so the case fails as the fuzzer did.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

TEST(FuzzRegression, EveryFoundInputRunsCleanly)
{
    LLVMFuzzerInitialize(nullptr, nullptr);
    const QDir folder(QStringLiteral(FUZZ_REGRESSION_DIR));
    const QStringList names = folder.entryList(QDir::Files);
    ASSERT_FALSE(names.isEmpty()) << FUZZ_REGRESSION_DIR;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                         std::size_t(bytes.size())), 0);
    }
}
