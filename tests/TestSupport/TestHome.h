#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace zephtest {

// A fresh, empty app home for a test run: points ZEPH_APP_HOME at a temporary folder that is
// removed afterwards.
class TestHome {
public:
    TestHome();
    QString path() const { return m_dir->path(); }
    // Switch to another fresh folder; the previous one is removed.
    void renew();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

} // namespace zephtest
