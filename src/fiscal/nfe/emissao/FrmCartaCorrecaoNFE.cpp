#include "fiscal/nfe/emissao/FrmCartaCorrecaoNFE.h"

#include "core/Utf8.h"
#include "context/Janelas.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCartaCorrecaoNFE);

namespace {

QAction* acaoFrmCartaCorrecaoNFE(QMenu* menu, const char* nome, const QString& texto)
{
    QAction* a = menu->addAction(texto);
    a->setObjectName(QString::fromLatin1(nome));
    return a;
}

} // namespace

TFrmCartaCorrecaoNFE::TFrmCartaCorrecaoNFE(TDMPrincipal& principal, QWidget* parent)
    : TFrmEventoNFe(principal, parent, TTipoEventoNFe::CartaCorrecao)
{
    setObjectName(QStringLiteral("FrmCartaCorrecaoNFE"));
    setWindowTitle(s("CARTA DE CORREÇÃO"));
    // The letter is printed from "Opções com a carta de correção": no note says otherwise.
    auto* notas = new QLabel(s("Entre em contato com o seu contador para maiores informações."), this);
    notas->setObjectName(QStringLiteral("LblNotas"));
    m_layout->insertWidget(0, notas);

    BtnOpcoes = new QToolButton(this);
    BtnOpcoes->setObjectName(QStringLiteral("BtnOpcoes"));
    BtnOpcoes->setText(s("Opções com a carta de correção"));
    BtnOpcoes->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(BtnOpcoes);
    Imprimir1 = acaoFrmCartaCorrecaoNFE(menu, "Imprimir1", s("Imprimir"));
    SalvarPDF1 = acaoFrmCartaCorrecaoNFE(menu, "SalvarPDF1", s("Salvar PDF"));
    EnviarporEmail1 = acaoFrmCartaCorrecaoNFE(menu, "EnviarporEmail1", s("Enviar por e-mail"));
    SalvarXML1 = acaoFrmCartaCorrecaoNFE(menu, "SalvarXML1", s("Salvar XML"));
    BtnOpcoes->setMenu(menu);
    m_botoes->insertWidget(0, BtnOpcoes);

    connect(Imprimir1, &QAction::triggered, this, &TFrmCartaCorrecaoNFE::Imprimir1Click);
    connect(SalvarPDF1, &QAction::triggered, this, &TFrmCartaCorrecaoNFE::SalvarPDF1Click);
    connect(EnviarporEmail1, &QAction::triggered, this, &TFrmCartaCorrecaoNFE::EnviarporEmail1Click);
    connect(SalvarXML1, &QAction::triggered, this, &TFrmCartaCorrecaoNFE::SalvarXML1Click);
}

void TFrmCartaCorrecaoNFE::Imprimir1Click()
{
    if (Eventos().TemXML())
        Eventos().Imprime();
}

void TFrmCartaCorrecaoNFE::SalvarPDF1Click()
{
    if (!Eventos().TemXML())
        return;
    const QString sCaminho = PedeArquivo(QStringLiteral("SaveDialogPDF"), s("Selecione o local onde salvar o PDF"), s("CC_e"),
                                         s("pdf"), s("arquivo PDF (*.pdf)"));
    if (!sCaminho.isEmpty())
        Eventos().GeraPDF(sCaminho);
}

void TFrmCartaCorrecaoNFE::EnviarporEmail1Click()
{
    if (Eventos().TemXML())
        Eventos().EnviaPorEmail(this);
}

void TFrmCartaCorrecaoNFE::SalvarXML1Click()
{
    SalvaXmlComo(QStringLiteral("SaveDialogXML"), s("CC_e"));
}
