#include "sales/FrmSelVendedor.h"

#include "core/Mensagens.h"
#include "sales/PesquisasVenda.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"

#include <QBrush>
#include <QColor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmSelVendedor);

TFrmSelVendedor::TFrmSelVendedor(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmSelVendedor"));
    setWindowTitle(QStringLiteral("SELECIONAR VENDEDOR"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* grupo = cria<QGroupBox>(this, "GrpPesquisa");
    grupo->setTitle(QStringLiteral("PESQUISA"));
    EdtPesquisa = cria<QLineEdit>(grupo, "EdtPesquisa");
    auto* lg = new QHBoxLayout(grupo);
    lg->addWidget(new QLabel(QStringLiteral("Nome, Apelido ou CPF"), grupo));
    lg->addWidget(EdtPesquisa, 1);
    wwDBGrid1 = CriaGradeLeitura(this, "wwDBGrid1", {QStringLiteral("Cod"), QStringLiteral("Nome"), QStringLiteral("Apelido"),
                                                     QStringLiteral("CPF")});
    wwDBGrid1->setColumnWidth(1, 240);
    wwDBGrid1->setColumnWidth(2, 160);
    wwDBGrid1->setAlternatingRowColors(true);
    wwDBGrid1->setStyleSheet(QStringLiteral("alternate-background-color: #C0DCC0;")); // clMoneyGreen
    BtnAbrir = CriaBotao(this, "BtnAbrir", QStringLiteral("Selecionar"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnAbrir);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(grupo);
    lay->addWidget(wwDBGrid1, 1);
    lay->addLayout(botoes);
    resize(640, 420);
    connect(EdtPesquisa, &QLineEdit::textChanged, this, &TFrmSelVendedor::Filtro);
    LigaEnter(EdtPesquisa, [this] {
        Filtro();
        wwDBGrid1->setFocus();
    });
    connect(wwDBGrid1, &QTableWidget::cellDoubleClicked, this, &TFrmSelVendedor::BtnAbrirClick);
    connect(BtnAbrir, &QPushButton::clicked, this, &TFrmSelVendedor::BtnAbrirClick);
    m_p.LigaPrevineFormHide(this);
}

void TFrmSelVendedor::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Filtro();
    TrazAFrenteDepois(this);
}

void TFrmSelVendedor::Filtro()
{
    wwDBGrid1->setRowCount(0);
    QList<PesquisasVenda::TLinha> linhas;
    TentaCadastro(m_p, [&] { linhas = PesquisasVenda::Vendedores(m_p, EdtPesquisa->text()); });
    for (const auto& l : linhas) {
        const int r = wwDBGrid1->rowCount();
        wwDBGrid1->insertRow(r);
        const QString textos[] = {QString::number(l.iCod), l.sNome, l.sApelido, l.sCpf};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            item->setData(Qt::UserRole, l.iCod);
            wwDBGrid1->setItem(r, c, item);
        }
    }
    if (wwDBGrid1->rowCount() > 0)
        wwDBGrid1->setCurrentCell(0, 1);
}

void TFrmSelVendedor::BtnAbrirClick()
{
    const int l = wwDBGrid1->currentRow();
    if (l < 0 || !wwDBGrid1->item(l, 0)) {
        m_p.Mensagens().Aviso(QStringLiteral("Nenhum VENDEDOR foi selecionado na grade."), QStringLiteral("Aviso"));
        return;
    }
    m_vendedor = wwDBGrid1->item(l, 0)->data(Qt::UserRole).toInt();
    accept();
}
