#include "receivables/FrmSelVecCli.h"

#include "customers/PainelVeiculosCli.h"
#include "database/ErroBanco.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmSelVecCli);

TFrmSelVecCli::TFrmSelVecCli(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), Selecao(principal), m_p(principal)
{
    setObjectName(s("FrmSelVecCli"));
    setWindowTitle(s("Selecionar veículo do cliente"));
    auto* lay = new QVBoxLayout(this);

    // Entering a box empties the other two; only Enter lists again.
    const TPainelVeiculosCli::TFiltros filtros =
        TPainelVeiculosCli::CriaFiltros(this, lay, s("Veículo/modelo"), [] {}, [] {});
    EdtVeiculo = filtros.EdtVeiculo;
    EdtPlaca = filtros.EdtPlaca;
    EdtFrota = filtros.EdtFrota;
    for (QLineEdit* e : {EdtVeiculo, EdtPlaca, EdtFrota})
        connect(e, &QLineEdit::returnPressed, this, &TFrmSelVecCli::Lista);

    QryVec = new QSqlQueryModel(this);
    QryVec->setObjectName(s("QryVec"));
    DBGridVec = cria<QTableView>(this, "DBGridVec");
    TPainelVeiculosCli::PreparaGrade(DBGridVec, QryVec);
    lay->addWidget(DBGridVec, 1);

    BtnSelecionar = cria<QPushButton>(this, "BtnSelecionar");
    BtnSelecionar->setText(s("Selecionar esse veículo "));
    // No default button: Enter in a search box lists, it never chooses.
    BtnSelecionar->setAutoDefault(false);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnSelecionar);
    lay->addLayout(botoes);

    connect(BtnSelecionar, &QPushButton::clicked, this, &TFrmSelVecCli::BtnSelecionarClick);
    connect(DBGridVec, &QTableView::doubleClicked, this, &TFrmSelVecCli::BtnSelecionarClick);
    LigaEnterNaGrade(DBGridVec, [this] { BtnSelecionarClick(); });
    resize(680, 400);
    m_p.LigaPrevineFormHide(this);
}

void TFrmSelVecCli::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    FormShow();
}

void TFrmSelVecCli::FormShow()
{
    Lista();
    EdtVeiculo->setFocus();
    TrazAFrenteDepois(this);
}

void TFrmSelVecCli::Lista()
{
    try {
        Selecao.Lista(*QryVec, iCodCli, {EdtVeiculo->text(), EdtPlaca->text(), EdtFrota->text()});
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
    }
    // "Modelo", "Versão", "Placa", "Cor", "Frota", in that order.
    const QList<int> visiveis{TVeiculosCli::colModelo, TVeiculosCli::colVersao, TVeiculosCli::colPlaca,
                              TVeiculosCli::colCor, TVeiculosCli::colFrota};
    QHeaderView* cab = DBGridVec->horizontalHeader();
    for (int c = 0; c < QryVec->columnCount(); ++c)
        DBGridVec->setColumnHidden(c, !visiveis.contains(c));
    for (int i = 0; i < visiveis.size(); ++i)
        if (visiveis[i] < QryVec->columnCount())
            cab->moveSection(cab->visualIndex(visiveis[i]), i);
    if (QryVec->rowCount() > 0)
        DBGridVec->selectRow(0);
}

void TFrmSelVecCli::BtnSelecionarClick()
{
    const QModelIndex i = DBGridVec->currentIndex();
    const int iCodCtr =
        i.isValid() && QryVec->rowCount() > 0 ? QryVec->index(i.row(), TVeiculosCli::colCodCtr).data().toInt() : -1;
    m_escolha = Selecao.Seleciona(iCodCtr);
    if (m_escolha)
        accept();
}

QVariant TFrmSelVecCli::Escolha() const
{
    return Janelas::Variante(m_escolha);
}
