#pragma once
// An X display of the test's own, for what only a real window system shows (the window
// system's placement and sizing of a window as it maps): Xvfb at 1024 x 768 on a display number
// it picks itself, stopped when the object goes. The offscreen test program is run again on it,
// as a child process on the xcb platform, with only the tests a filter names.
#include <QString>

#include <memory>

class QProcess;

class TTelaX {
public:
    TTelaX();
    ~TTelaX();
    TTelaX(const TTelaX&) = delete;
    TTelaX& operator=(const TTelaX&) = delete;

    // False when Xvfb is not installed or did not start; Erro() then says why.
    bool Pronta() const { return !m_display.isEmpty(); }
    QString Erro() const { return m_erro; }
    QString Display() const { return m_display; } // ":N"

    // This test program run on the display with the tests the filter names; its exit code (-1
    // when it crashed or did not end within two minutes), and what it wrote in saida.
    int RodaTestes(const QString& filtro, QString* saida = nullptr) const;

    // Whether this test program runs on an X display now (the child's side).
    static bool NaTelaX();

private:
    std::unique_ptr<QProcess> m_xvfb;
    QString m_display, m_erro;
};
