/*
 * Lists the registers in a grid filled once, during construction, and turns the chosen row into
 * the choice held by Selecao, which the opener reads through Escolha. The button, a double click
 * and Enter in the grid all end in BtnSelecionarClick.
 */
#include "cash/FrmLocCaixa.h"

#include "cash/FrmSelecionarCaixa.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Utf8.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmLocCaixa);

TFrmLocCaixa::TFrmLocCaixa(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), Selecao(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmLocCaixa"));
    setWindowTitle(s("RELAÇÃO DE CAIXAS"));
    m_p.LigaPrevineFormHide(this);

    // "Inativo" is ticked for an inactive register, as its title says.
    DBGrid1 = CriaGradeCaixas(this, m_modelo, {{1, QStringLiteral("S")}, {2, QStringLiteral("I")}});
    LigaEnterNaGrade(DBGrid1, [this] { BtnSelecionarClick(); });

    LblDica = new QLabel(s("Duplo clique ou enter para selecionar um caixa"), this);
    LblDica->setObjectName(QStringLiteral("LblDica"));
    BtnSelecionar = new QPushButton(s("Selecionar"), this);
    BtnSelecionar->setObjectName(QStringLiteral("BtnSelecionar"));
    // A push button in a dialog is an auto default button and could answer Enter itself; here
    // Enter belongs to the grid.
    BtnSelecionar->setAutoDefault(false);
    auto* linha = new QHBoxLayout;
    linha->addWidget(LblDica);
    linha->addStretch(1);
    linha->addWidget(BtnSelecionar);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(DBGrid1, 1);
    lay->addLayout(linha);
    resize(520, 380);

    connect(BtnSelecionar, &QPushButton::clicked, this, &TFrmLocCaixa::BtnSelecionarClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TFrmLocCaixa::BtnSelecionarClick);

    // The captions follow the column order used for the grid above: column 1 is "Restrito" and
    // column 2 "Inativo".
    MostraCaixas(Selecao, *DBGrid1, *m_modelo, {s("Caixa"), s("Restrito"), s("Inativo")});
}

// The dialog is accepted only if Seleciona takes the current row; otherwise it stays open.
void TFrmLocCaixa::BtnSelecionarClick()
{
    if (Selecao.Seleciona(LinhaAtualCaixas(*DBGrid1)))
        accept();
}
