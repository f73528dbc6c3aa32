/*
 * Checks the thread and parent-chain helpers: isMainThread answers for the test's own thread and
 * for a fresh std::thread, isAncestorOf looks for a strict ancestor along the parent chain, and
 * objectAncestry writes each object from the given one up to the root as QDebug prints it, joined
 * by " <- ".
 */
#include "objectutils.h"

#include <gtest/gtest.h>

#include <QDebug>
#include <QObject>

#include <thread>

TEST(Objects, MainThreadIsTheApplicationsThread)
{
    EXPECT_TRUE(isMainThread());
    bool inWorker = true;
    std::thread worker([&inWorker] { inWorker = isMainThread(); });
    worker.join();
    EXPECT_FALSE(inWorker);
}

TEST(Objects, Ancestry)
{
    QObject root;
    root.setObjectName("root");
    QObject* middle = new QObject(&root);
    QObject* leaf = new QObject(middle);
    leaf->setObjectName("leaf");
    QObject stranger;

    EXPECT_TRUE(isAncestorOf(leaf, middle));
    EXPECT_TRUE(isAncestorOf(leaf, &root));
    // An object is not its own ancestor, and null on either side gives false.
    EXPECT_FALSE(isAncestorOf(leaf, leaf));
    EXPECT_FALSE(isAncestorOf(&root, leaf));
    EXPECT_FALSE(isAncestorOf(leaf, &stranger));
    EXPECT_FALSE(isAncestorOf(nullptr, &root));
    EXPECT_FALSE(isAncestorOf(leaf, nullptr));

    const auto written = [](const QObject* object) {
        QString text;
        QDebug(&text).nospace() << object;
        return text;
    };
    EXPECT_EQ(objectAncestry(leaf),
              written(leaf) + " <- " + written(middle) + " <- " + written(&root));
    EXPECT_TRUE(objectAncestry(leaf).startsWith("QObject(0x"));
    EXPECT_TRUE(objectAncestry(leaf).contains("name = \"leaf\""));
    EXPECT_EQ(objectAncestry(&stranger), written(&stranger));
    // A null object gives empty text.
    EXPECT_EQ(objectAncestry(nullptr), "");
}
