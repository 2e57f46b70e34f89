#pragma once
// An X display of the test's own, for what only a real window system shows (the window
// system's placement and sizing of a window as it maps; with a window manager, the stacking and
// activation it keeps): Xvfb at 1024 x 768 on a display number it picks itself, openbox on it
// when asked, both stopped when the object goes. The offscreen test program is run again on it,
// as a child process on the xcb platform, with only the tests a filter names.
#include <QList>
#include <QString>
#include <QStringList>
#include <qwindowdefs.h>

#include <memory>

class QProcess;
class QTemporaryDir;

class TTelaX {
public:
    enum TGerente {
        SemGerente,
        ComOpenbox, // openbox, with no compositor, managing the screen before the object is ready
    };

    explicit TTelaX(TGerente gerente = SemGerente);
    ~TTelaX();
    TTelaX(const TTelaX&) = delete;
    TTelaX& operator=(const TTelaX&) = delete;

    // False when Xvfb (or the window manager asked for) is not installed or did not start; Erro()
    // then says why.
    bool Pronta() const { return !m_display.isEmpty() && m_erro.isEmpty(); }
    QString Erro() const { return m_erro; }
    QString Display() const { return m_display; } // ":N"

    // This test program run on the display with the tests the filter names, with the variables
    // "NOME=valor" of `ambiente` added to its environment; its exit code (-1 when it crashed or
    // did not end within three minutes), and what it wrote in saida.
    int RodaTestes(const QString& filtro, QString* saida = nullptr, const QStringList& ambiente = {}) const;

    // Whether this test program runs on an X display now (the child's side).
    static bool NaTelaX();

    // The windows a property of the root window names (the manager's client windows from the
    // bottom up, the active one), as xprop reads them ("... window id # 0x400006, 0x40000d"), on
    // the display named or, with none, on DISPLAY; empty when the property is not set.
    static QList<WId> JanelasDaRaiz(const char* propriedade, const QString& display = QString());

private:
    void IniciaOpenbox();

    std::unique_ptr<QProcess> m_xvfb, m_gerente;
    std::unique_ptr<QTemporaryDir> m_casaGerente;
    QString m_display, m_erro;
};
