// The NF-e window's commands on the document as a whole, and its "VALIDAÇÃO" page.
#include "fiscal/nfe/preparacao/FrmNovoPrepNFE.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "fiscal/nfe/preparacao/ExclusaoNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "fiscal/nfe/preparacao/TransmissaoNFe.h"
#include "fiscal/nfe/preparacao/XmlNFeDocumento.h"
#include "context/DMPrincipal.h"

#include <QAction>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

QWidget* TFrmNovoPrepNFE::montaValidacao()
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    auto* barra = new QHBoxLayout;
    BtnValidarXML = Botao(w, "BtnValidarXML", s("Validar XML / Regras de negócio"));
    BtnXmlNFe = Botao(w, "BtnXmlNFe", s("XML da NF-e"));
    menuXml(BtnXmlNFe);
    barra->addWidget(BtnValidarXML);
    barra->addWidget(BtnXmlNFe);
    barra->addStretch();
    v->addLayout(barra);
    connect(BtnValidarXML, &QPushButton::clicked, this, &TFrmNovoPrepNFE::cxButton31Click);
    connect(Salvarcomo1, &QAction::triggered, this, &TFrmNovoPrepNFE::Salvarcomo1Click);
    connect(EnviarparaZavor1, &QAction::triggered, this, &TFrmNovoPrepNFE::EnviarparaZavor1Click);

    v->addWidget(grupoValidacao(w));
    return w;
}

TFrmNovoModuloNFE& TFrmNovoPrepNFE::moduloDocumento()
{
    Transmissao();
    return *m_modulo;
}

void TFrmNovoPrepNFE::btnTransmitirDPECClick()
{
    if (m_prep->Documento().CodDanfe() <= 0)
        return;
    Transmissao().ReenviaDPEC();
    fechaNotaTransmissao();
    recarrega();
}

void TFrmNovoPrepNFE::BtnExcluirNFEClick()
{
    if (m_prep->Documento().CodDanfe() <= 0)
        return;
    TExclusaoNFe exclusao(*m_prep, &moduloDocumento());
    if (exclusao.Exclui())
        accept();
}

void TFrmNovoPrepNFE::Salvarcomo1Click()
{
    salvaXmlComo();
}

void TFrmNovoPrepNFE::EnviarparaZavor1Click()
{
    if (m_prep->Documento().CodDanfe() <= 0 || !PedeSalvar())
        return;
    TXmlNFeDocumento(*m_prep, moduloDocumento()).EnviaSuporte([this] { return PedeSenha(); });
}

void TFrmNovoPrepNFE::cxButton31Click()
{
    if (m_prep->Documento().CodDanfe() <= 0 || !PedeSalvar())
        return;
    TXmlNFeDocumento(*m_prep, moduloDocumento()).Valida();
    // The module numbered the lines as it built them.
    recarrega();
}
