/*
 * Dialog that lists the vehicles of the customer in iCodCli, narrows them by vehicle, plate and
 * fleet number, and returns the code of the one picked. abreLista is the one place that loads the
 * grid; Filtra adds a warning when nothing matches. BtnFazerOSClick, reached from the button, a
 * double click or Enter in the grid, stores the choice and accepts the window. The opener must set
 * iCodCli before the first show, which loads the list.
 */
#include "customers/FrmSelecionaVec.h"

#include "customers/FrmCadVecCli.h"
#include "customers/PainelVeiculosCli.h"
#include "customers/VeiculosCli.h"
#include "database/ErroBanco.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmSelecionaVec);

namespace {

const QString kNenhumSelecionado = s("Nenhum veículo selecionado.");

} // namespace

TFrmSelecionaVec::TFrmSelecionaVec(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(s("FrmSelecionaVec"));
    setWindowTitle(s("SELECIONE O VEÍCULO DO CLIENTE"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    auto* lay = new QVBoxLayout(this);
    LblExplica = cria<QLabel>(this, "LblExplica");
    LblExplica->setWordWrap(true);
    LblExplica->setText(s("Selecione o veículo do cliente para o qual você deseja fazer uma nova OS. Digitando parte do "
                          "nome do veículo ou de sua placa é possível filtrar os veículos do cliente."));
    lay->addWidget(LblExplica);

    // Two callbacks are handed over: Filtra, which warns when the list comes out empty, and
    // abreLista, which reloads without that warning.
    const TPainelVeiculosCli::TFiltros filtros = TPainelVeiculosCli::CriaFiltros(
        this, lay, s("Veículo"), [this] { Filtra(); }, [this] { abreLista(); });
    EdtVeiculo = filtros.EdtVeiculo;
    EdtPlaca = filtros.EdtPlaca;
    EdtFrota = filtros.EdtFrota;
    for (QLineEdit* e : {EdtVeiculo, EdtPlaca, EdtFrota})
        e->installEventFilter(this); // Enter

    QryVec = new QSqlQueryModel(this);
    QryVec->setObjectName(s("QryVec"));
    DBGridVec = cria<QTableView>(this, "DBGridVec");
    TPainelVeiculosCli::PreparaGrade(DBGridVec, QryVec);
    DBGridVec->installEventFilter(this);
    lay->addWidget(DBGridVec, 1);

    auto* botoes = new QHBoxLayout;
    BtnCadVecCli = cria<QPushButton>(this, "BtnCadVecCli");
    BtnCadVecCli->setText(s("Cad. veículos do cliente"));
    BtnFazerOS = cria<QPushButton>(this, "BtnFazerOS");
    BtnFazerOS->setText(s("Fazer Ordem de Serviço"));
    // Enter is handled in eventFilter, so no button may take it as the dialog's default.
    for (QPushButton* b : {BtnCadVecCli, BtnFazerOS})
        b->setAutoDefault(false);
    botoes->addWidget(BtnCadVecCli);
    botoes->addStretch();
    botoes->addWidget(BtnFazerOS);
    lay->addLayout(botoes);

    connect(BtnFazerOS, &QPushButton::clicked, this, &TFrmSelecionaVec::BtnFazerOSClick);
    connect(BtnCadVecCli, &QPushButton::clicked, this, &TFrmSelecionaVec::BtnCadVecCliClick);
    connect(DBGridVec, &QTableView::doubleClicked, this, &TFrmSelecionaVec::BtnFazerOSClick);
    resize(760, 440);
    m_p.LigaPrevineFormHide(this);
}

void TFrmSelecionaVec::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A window can be shown more than once; the list is loaded and the focus placed on the first
    // show alone.
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

void TFrmSelecionaVec::FormShow()
{
    abreLista();
    EdtVeiculo->setFocus();
}

// Loads the grid with the current text of all three boxes and makes the first row current. A
// database error is reported and the method carries on with whatever the model holds.
void TFrmSelecionaVec::abreLista()
{
    TVeiculosCli::TFiltro filtro{EdtVeiculo->text(), EdtPlaca->text(), EdtFrota->text()};
    try {
        TVeiculosCli(m_p).AbreLista(*QryVec, iCodCli, TVeiculosCli::TOrdem::Modelo, filtro);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
    }
    // Shown: "Modelo", "Versão", "Placa", "Frota", "Motor", "Cor".
    const QList<int> visiveis{TVeiculosCli::colModelo, TVeiculosCli::colVersao, TVeiculosCli::colPlaca,
                              TVeiculosCli::colFrota, TVeiculosCli::colMotor, TVeiculosCli::colCor};
    // Visibility is set for every column in both directions, so the result does not depend on an
    // earlier state. The hidden colCodCtr can still be read from the model, as BtnFazerOSClick
    // does.
    for (int c = 0; c < QryVec->columnCount(); ++c)
        DBGridVec->setColumnHidden(c, !visiveis.contains(c));
    if (QryVec->rowCount() > 0)
        DBGridVec->selectRow(0);
}

void TFrmSelecionaVec::Filtra()
{
    // Set while BtnCadVecCliClick empties the vehicle box, so that a change reported during the
    // clear causes neither a query nor a warning.
    if (m_limpando)
        return;
    abreLista();
    if (QryVec->rowCount() == 0) {
        m_p.Mensagens().Aviso(s("Nenhum veículo encontrado"), s("Aviso"));
        EdtVeiculo->setFocus();
        // With the text selected, the next key typed replaces the search that found nothing.
        EdtVeiculo->selectAll();
    }
}

bool TFrmSelecionaVec::eventFilter(QObject* o, QEvent* e)
{
    // The cast gives null for the grid, which matches none of the boxes, as they are assigned
    // before any filter is installed.
    auto* caixa = qobject_cast<QLineEdit*>(o);
    const bool ehCaixa = caixa == EdtVeiculo || caixa == EdtPlaca || caixa == EdtFrota;
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (ehCaixa) {
                // Choosing from a box takes two presses of Enter: the first moves to the grid, the
                // second, seen with the grid as the object, makes the choice.
                if (QryVec->rowCount() > 0)
                    DBGridVec->setFocus();
                else
                    m_p.Mensagens().Aviso(kNenhumSelecionado, s("Aviso"));
                return true;
            }
            if (o == DBGridVec) {
                BtnFazerOSClick();
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFrmSelecionaVec::BtnFazerOSClick()
{
    if (QryVec->rowCount() == 0) {
        m_p.Mensagens().Aviso(kNenhumSelecionado, s("Aviso"));
        return;
    }
    const QModelIndex i = DBGridVec->currentIndex();
    // Without a current row the first one is taken; the test above guarantees that row 0 exists.
    // With three vehicles and no current index, the first vehicle's code is returned.
    m_escolha = QryVec->index(i.isValid() ? i.row() : 0, TVeiculosCli::colCodCtr).data().toInt();
    accept();
}

QVariant TFrmSelecionaVec::Escolha() const
{
    return Janelas::Variante(m_escolha);
}

void TFrmSelecionaVec::BtnCadVecCliClick()
{
    if (!TVeiculosCli(m_p).BotaoVisivel(s("btnCadcli"))) {
        m_p.Mensagens().Aviso(s("Usuário logado não tem acesso ao cadastro do cliente."), s("Aviso"));
        return;
    }
    {
        // The inner block destroys the register window before the list is read again.
        TFrmCadVecCli frm(m_p, this);
        frm.iCodCli = iCodCli;
        frm.exec();
    }
    m_limpando = true;
    // Just the vehicle box is emptied; text in the plate and fleet boxes goes on filtering the
    // reload below.
    EdtVeiculo->clear();
    m_limpando = false;
    abreLista();
}
