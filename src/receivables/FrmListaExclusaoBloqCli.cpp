#include "receivables/FrmListaExclusaoBloqCli.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Controles.h"
#include "ui/Cadastro.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmListaExclusaoBloqCli);

TFrmListaExclusaoBloqCli::TFrmListaExclusaoBloqCli(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_logica(principal)
{
    setObjectName(QStringLiteral("FrmListaExclusaoBloqCli"));
    setWindowTitle(QStringLiteral("LISTA DE EXCEÇÃO DO BLOQUEIO"));

    auto* grpLista = new QGroupBox(QStringLiteral("CLIENTES QUE NÃO SERÃO BLOQUEADOS"), this);
    DBGrid1 = CriaGradeLeitura(grpLista, "DBGrid1", {QStringLiteral("Código"), QStringLiteral("Razão Social"),
                                                     QStringLiteral("Fatasia")});
    cxButton1 = CriaBotao(grpLista, "cxButton1", QStringLiteral("Remover da lista"));
    auto* gl = new QVBoxLayout(grpLista);
    gl->addWidget(DBGrid1, 1);
    gl->addWidget(cxButton1, 0, Qt::AlignRight);

    auto* grpAdd = new QGroupBox(QStringLiteral("ADICIONAR"), this);
    EdtCodCli = cria<QLineEdit>(grpAdd, "EdtCodCli");
    ImgPesqCEP = cria<QToolButton>(grpAdd, "ImgPesqCEP");
    ImgPesqCEP->setText(QStringLiteral("..."));
    ImgPesqCEP->setToolTip(QStringLiteral("Pesquisar cliente"));
    auto* ga = new QHBoxLayout(grpAdd);
    ga->addWidget(new QLabel(QStringLiteral("Código:"), grpAdd));
    ga->addWidget(EdtCodCli);
    ga->addWidget(new QLabel(QStringLiteral("<enter>"), grpAdd));
    ga->addWidget(ImgPesqCEP);
    ga->addWidget(new QLabel(QStringLiteral("Pesquisar cliente"), grpAdd));
    ga->addStretch();

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(grpLista, 1);
    lay->addWidget(grpAdd);
    resize(640, 480);

    LigaEnter(EdtCodCli, [this] { EdtCodCliEnter(); });
    connect(ImgPesqCEP, &QToolButton::clicked, this, &TFrmListaExclusaoBloqCli::ImgPesqCEPClick);
    connect(cxButton1, &QPushButton::clicked, this, &TFrmListaExclusaoBloqCli::cxButton1Click);
    AbreLista();
}

void TFrmListaExclusaoBloqCli::AbreLista()
{
    const QList<TListaExclusaoBloqCli::TCliente> lista = m_logica.Lista();
    DBGrid1->setRowCount(0);
    DBGrid1->setRowCount(lista.size());
    for (int i = 0; i < lista.size(); ++i) {
        DBGrid1->setItem(i, 0, new QTableWidgetItem(QString::number(lista[i].iCodCli)));
        DBGrid1->setItem(i, 1, new QTableWidgetItem(lista[i].sRazaoSocial));
        DBGrid1->setItem(i, 2, new QTableWidgetItem(lista[i].sFantasia));
    }
    if (!lista.isEmpty())
        DBGrid1->selectRow(0);
}

void TFrmListaExclusaoBloqCli::EdtCodCliEnter()
{
    if (m_logica.AdicionaPorCodigo(EdtCodCli->text()))
        AbreLista();
}

void TFrmListaExclusaoBloqCli::ImgPesqCEPClick()
{
    const int iCodCli = BuscaClienteDoFiltro(m_p, this);
    if (iCodCli > 0 && m_logica.AdicionaPorBusca(iCodCli))
        AbreLista();
}

void TFrmListaExclusaoBloqCli::cxButton1Click()
{
    const int linha = DBGrid1->currentRow();
    const int iCodCli = (linha >= 0 && DBGrid1->item(linha, 0)) ? DBGrid1->item(linha, 0)->text().toInt() : 0;
    if (m_logica.Remove(iCodCli))
        AbreLista();
}
