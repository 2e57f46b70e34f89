// The SAT's boxes on the screen and at the error output, and the ones in force.
#include "devices/CaixasSAT.h"
#include "devices/FrmMsgSAT.h"

#include "context/DMPrincipal.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTextStream>

namespace {

class TCaixasSATTela : public ICaixasSAT {
public:
    void Espera(TDMPrincipal& principal, const QString& sTexto) override
    {
        if (!m_espera) {
            m_espera = new TFrmMsgSAT(principal);
            m_espera->adjustSize();
            if (const QScreen* tela = QGuiApplication::primaryScreen())
                m_espera->move(tela->availableGeometry().center() - m_espera->rect().center());
        }
        m_espera->PANEL->setText(sTexto);
        m_espera->show();
        m_espera->raise();
        m_espera->repaint();
        // The library call blocks: the box paints now.
        QApplication::processEvents();
    }
    void FimEspera() override { delete m_espera.data(); }
    void Retorno(TDMPrincipal& principal, const QString& sTitulo, const QStringList& linhas) override
    {
        TFrmMsgRetornoSAT w(principal, QApplication::activeWindow());
        w.PanelTitulo->setText(sTitulo);
        for (const QString& l : linhas)
            w.CriaPainel(l);
        w.exec();
    }

private:
    QPointer<TFrmMsgSAT> m_espera;
};

class TCaixasSATConsole : public ICaixasSAT {
public:
    void Espera(TDMPrincipal&, const QString& sTexto) override { QTextStream(stderr) << "SAT: " << sTexto << Qt::endl; }
    void FimEspera() override {}
    void Retorno(TDMPrincipal&, const QString& sTitulo, const QStringList& linhas) override
    {
        QTextStream e(stderr);
        e << "SAT: " << sTitulo << Qt::endl;
        for (const QString& l : linhas)
            e << "  " << l << Qt::endl;
    }
};

ICaixasSAT*& caixasSATLigadas()
{
    static ICaixasSAT* c = nullptr;
    return c;
}

} // namespace

ICaixasSAT& CaixasSAT::Ativas()
{
    if (ICaixasSAT* c = caixasSATLigadas())
        return *c;
    static TCaixasSATTela tela;
    static TCaixasSATConsole console;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        return tela;
    return console;
}

TLigaCaixasSAT::TLigaCaixasSAT(ICaixasSAT& caixas) : m_antes(caixasSATLigadas()) { caixasSATLigadas() = &caixas; }

TLigaCaixasSAT::~TLigaCaixasSAT() { caixasSATLigadas() = m_antes; }
