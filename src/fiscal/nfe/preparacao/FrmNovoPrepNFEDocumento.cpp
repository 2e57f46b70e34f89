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
    auto* menu = new QMenu(BtnXmlNFe);
    Salvarcomo1 = menu->addAction(s("Salvar como..."));
    Salvarcomo1->setObjectName(s("Salvarcomo1"));
    EnviarparaZavor1 = menu->addAction(s("Enviar para ZAVOR"));
    EnviarparaZavor1->setObjectName(s("EnviarparaZavor1"));
    BtnXmlNFe->setMenu(menu);
    barra->addWidget(BtnValidarXML);
    barra->addWidget(BtnXmlNFe);
    barra->addStretch();
    v->addLayout(barra);
    connect(BtnValidarXML, &QPushButton::clicked, this, &TFrmNovoPrepNFE::cxButton31Click);
    connect(Salvarcomo1, &QAction::triggered, this, &TFrmNovoPrepNFE::Salvarcomo1Click);
    connect(EnviarparaZavor1, &QAction::triggered, this, &TFrmNovoPrepNFE::EnviarparaZavor1Click);

    auto* g = new QGroupBox(s("PROBLEMAS NO PREENCHIMENTO DA NF-e"), w);
    g->setObjectName(s("GrpValidacao"));
    auto* gl = new QVBoxLayout(g);
    GridValidacao = new QTableWidget(0, 3, g);
    GridValidacao->setObjectName(s("GridValidacao"));
    GridValidacao->setHorizontalHeaderLabels({s("ABA"), s("CAMPO"), s("VALIDAÇÃO")});
    GridValidacao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridValidacao->horizontalHeader()->setStretchLastSection(true);
    GridValidacao->verticalHeader()->setVisible(false);
    gl->addWidget(GridValidacao);
    v->addWidget(g);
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
    if (m_prep->Documento().CodDanfe() <= 0 || !PedeSalvar())
        return;
    QFileDialog SaveDialog1(this, s("Selecione onde salvar o arquivo"));
    SaveDialog1.setObjectName(s("SaveDialog1"));
    SaveDialog1.setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1.setNameFilter(s("Arquivo da NF-e (*.xml)"));
    SaveDialog1.setDefaultSuffix(s("xml"));
    SaveDialog1.setOption(QFileDialog::DontConfirmOverwrite); // the question is ours
    SaveDialog1.selectFile(s("XML_NFE"));
    if (SaveDialog1.exec() != QDialog::Accepted || SaveDialog1.selectedFiles().isEmpty())
        return;
    TXmlNFeDocumento(*m_prep, moduloDocumento()).SalvaComo(SaveDialog1.selectedFiles().constFirst());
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
