#include "fiscal/nfse/BethaCaixas.h"

#include "context/Janelas.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>

REGISTRA_JANELA(TFrmMsgNfseBetha);
REGISTRA_JANELA(TFrmMsgRetornoNFseBetha);
REGISTRA_JANELA(TFrmMsgNfseGinfes);
REGISTRA_JANELA(TFrmMsgRetornoNFseGinfes);

TFrmMsgNfseBetha::TFrmMsgNfseBetha(TDMPrincipal& principal, QWidget* parent) : TFrmMsgNfseZv(principal, parent)
{
    setObjectName(QStringLiteral("FrmMsgNfseBetha"));
    // Betha's progress box is the one that other windows may cover.
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
}

TFrmMsgRetornoNFseBetha::TFrmMsgRetornoNFseBetha(TDMPrincipal& principal, QWidget* parent)
    : TFrmMsgRetornoNfseZv(principal, parent)
{
    setObjectName(QStringLiteral("FrmMsgRetornoNFseBetha"));
}

TFrmMsgNfseGinfes::TFrmMsgNfseGinfes(TDMPrincipal& principal, QWidget* parent) : TFrmMsgNfseZv(principal, parent)
{
    setObjectName(QStringLiteral("FrmMsgNfseGinfes"));
}

TFrmMsgRetornoNFseGinfes::TFrmMsgRetornoNFseGinfes(TDMPrincipal& principal, QWidget* parent)
    : TFrmMsgRetornoNfseZv(principal, parent)
{
    setObjectName(QStringLiteral("FrmMsgRetornoNFseGinfes"));
}

TJanelasNFSeBetha::TJanelasNFSeBetha(TDMPrincipal& principal, bool bGinfes, QWidget* pai)
    : TJanelasNFSeZvTela(pai), m_p(principal), m_bGinfes(bGinfes), m_pai(pai)
{
}

TJanelasNFSeBetha::~TJanelasNFSeBetha() { delete m_caixa; }

void TJanelasNFSeBetha::Progresso(const QString& sTexto)
{
    if (!m_caixa)
        m_caixa = m_bGinfes ? static_cast<TFrmMsgNfseZv*>(new TFrmMsgNfseGinfes(m_p, nullptr))
                            : static_cast<TFrmMsgNfseZv*>(new TFrmMsgNfseBetha(m_p, nullptr));
    m_caixa->SetTexto(sTexto);
    if (!m_caixa->isVisible())
        m_caixa->show();
    m_caixa->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TJanelasNFSeBetha::FimProgresso()
{
    if (m_caixa)
        m_caixa->close();
}

void TJanelasNFSeBetha::Retorno(const TRetornoNFSeZv& retorno)
{
    std::unique_ptr<TFrmMsgRetornoNfseZv> caixa;
    if (m_bGinfes)
        caixa = std::make_unique<TFrmMsgRetornoNFseGinfes>(m_p, m_pai);
    else
        caixa = std::make_unique<TFrmMsgRetornoNFseBetha>(m_p, m_pai);
    caixa->SetTitulo(retorno.sTitulo);
    for (const QString& p : retorno.paineis)
        caixa->CriaPainel(p);
    caixa->exec();
}
