/*
 * Lists the customer's vehicles under three filters and hands the chosen one to TTrocaVecOs, which
 * does the replacing. exec asks first whether the document may be changed, and the first show
 * fills in the customer's name and the list. The options set by the opener are copied into the
 * logic object before it is used. If the opener offers GravaVeiculo, the new columns are delivered
 * through it.
 */
#include "services/FrmAtuVecOs.h"

#include "customers/PainelVeiculosCli.h"
#include "customers/VeiculosCli.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmAtuVecOs);

namespace {
} // namespace

TFrmAtuVecOs::TFrmAtuVecOs(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal), m_logica(principal)
{
    setObjectName(s("FrmAtuVecOs"));
    setWindowTitle(s("  ALTERAR VEÍCULO DA ORDEM DE SERVIÇO/ORÇAMENTO"));
    auto* lay = new QVBoxLayout(this);
    lblcliente = cria<QLabel>(this, "lblcliente");
    QFont negrito = lblcliente->font();
    negrito.setBold(true);
    lblcliente->setFont(negrito);
    lay->addWidget(lblcliente);

    // Both callbacks end in abreLista, which reads the three filter boxes and QryVec. Those are
    // assigned only after this call, so the callbacks must not run during it.
    const TPainelVeiculosCli::TFiltros filtros = TPainelVeiculosCli::CriaFiltros(
        this, lay, s("Veículo/Modelo"), [this] { Filtra(); }, [this] { abreLista(); });
    EdtVeiculo = filtros.EdtVeiculo;
    EdtPlaca = filtros.EdtPlaca;
    EdtFrota = filtros.EdtFrota;

    QryVec = new QSqlQueryModel(this);
    QryVec->setObjectName(s("QryVec"));
    DBGridVec = cria<QTableView>(this, "DBGridVec");
    TPainelVeiculosCli::PreparaGrade(DBGridVec, QryVec);
    lay->addWidget(DBGridVec, 1);

    auto* botoes = new QHBoxLayout;
    BtnCadVecCli = cria<QPushButton>(this, "BtnCadVecCli");
    BtnCadVecCli->setText(s("Cad. Veículos do Cliente"));
    BtnUtilizar = cria<QPushButton>(this, "BtnUtilizar");
    BtnUtilizar->setText(s("Utilizar esse veículo "));
    for (QPushButton* b : {BtnCadVecCli, BtnUtilizar})
        b->setAutoDefault(false);
    botoes->addWidget(BtnCadVecCli);
    botoes->addStretch();
    botoes->addWidget(BtnUtilizar);
    lay->addLayout(botoes);

    connect(BtnUtilizar, &QPushButton::clicked, this, &TFrmAtuVecOs::BtnUtilizarClick);
    connect(BtnCadVecCli, &QPushButton::clicked, this, &TFrmAtuVecOs::BtnCadVecCliClick);
    connect(DBGridVec, &QTableView::doubleClicked, this, &TFrmAtuVecOs::BtnUtilizarClick);
    resize(720, 420);
    m_p.LigaPrevineFormHide(this);
    ligaDocumento(pai);
}

// The opener that shows the document keeps its own record of it: the vehicle goes there.
void TFrmAtuVecOs::ligaDocumento(QWidget* pai)
{
    // The lookup goes by the exact signature and finds only slots and invokables. Without a match
    // GravaNoDocumento stays unset.
    if (!pai || pai->metaObject()->indexOfMethod("GravaVeiculo(QVariantMap)") < 0)
        return;
    // The pointer turns null if the opener is destroyed, and the function then answers false
    // instead of calling into a dead window.
    const QPointer<QWidget> opener(pai);
    m_logica.GravaNoDocumento = [opener](const QVariantMap& colunas) {
        bool ok = false;
        // The direct call fills ok before it is read. Success needs both: that the method could be
        // called and that it returned true.
        return opener && QMetaObject::invokeMethod(opener, "GravaVeiculo", Qt::DirectConnection, Q_RETURN_ARG(bool, ok),
                                                   Q_ARG(QVariantMap, colunas)) &&
               ok;
    };
}

void TFrmAtuVecOs::passaOpcoes()
{
    // The opener sets its properties after construction, so they are copied at each use, not once
    // in the constructor.
    m_logica.iCodOS = iCodOS;
    m_logica.iCodCli = iCodCli;
    m_logica.bOrc = bOrc;
}

int TFrmAtuVecOs::exec()
{
    passaOpcoes();
    // Starts as false, so a check that fails with an error refuses the opening just as a plain
    // "no" does.
    bool pode = false;
    TentaCadastro(m_p, [&] { pode = m_logica.PodeAbrir(); });
    if (!pode) {
        // Keeps result() in step with the returned value, even if an earlier run of the same
        // window was accepted.
        setResult(Rejected);
        return Rejected;
    }
    return QDialog::exec();
}

void TFrmAtuVecOs::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

void TFrmAtuVecOs::FormShow()
{
    passaOpcoes();
    QString nome = sCliente;
    if (nome.isEmpty())
        TentaCadastro(m_p, [&] { nome = m_logica.NomeCliente(); });
    lblcliente->setText(nome);
    abreLista();
    EdtVeiculo->setFocus();
}

void TFrmAtuVecOs::abreLista()
{
    const TVeiculosCli::TFiltro filtro{EdtVeiculo->text(), EdtPlaca->text(), EdtFrota->text()};
    TentaCadastro(m_p, [&] { m_logica.AbreLista(*QryVec, filtro); });
    // Shown: "Modelo" and "Versão" of the vehicle, "Placa", "Frota".
    const QList<int> visiveis{TVeiculosCli::colModelo, TVeiculosCli::colVersao, TVeiculosCli::colPlaca,
                              TVeiculosCli::colFrota};
    // Done after each load, because the number of columns is known only once the query has run.
    for (int c = 0; c < QryVec->columnCount(); ++c)
        DBGridVec->setColumnHidden(c, !visiveis.contains(c));
    // With a row selected from the start, the first vehicle can be used without a click. An empty
    // list selects nothing.
    if (QryVec->rowCount() > 0)
        DBGridVec->selectRow(0);
}

void TFrmAtuVecOs::Filtra()
{
    abreLista();
}

void TFrmAtuVecOs::BtnUtilizarClick()
{
    passaOpcoes();
    int iCodCtr = 0;
    const QModelIndex atual = DBGridVec->currentIndex();
    // The current cell can outlive its selection, so both are checked. Without a selected row, 0
    // goes to Utiliza, whose answer decides whether the window closes.
    if (atual.isValid() && DBGridVec->selectionModel()->isRowSelected(atual.row(), QModelIndex()))
        iCodCtr = QryVec->index(atual.row(), TVeiculosCli::colCodCtr).data().toInt();
    bool feito = false;
    TentaCadastro(m_p, [&] { feito = m_logica.Utiliza(iCodCtr); });
    if (feito)
        accept();
}

void TFrmAtuVecOs::BtnCadVecCliClick()
{
    passaOpcoes();
    if (!TVeiculosCli(m_p).BotaoVisivel(s("btnCadcli"))) {
        m_p.Mensagens().Aviso(s("Usuário logado não tem acesso ao cadastro do cliente."), s("Aviso"));
        return;
    }
    int cli = iCodCli;
    // iCodCli is -1 until the opener sets it; the customer is then asked from the logic object.
    if (cli <= 0)
        TentaCadastro(m_p, [&] { cli = m_logica.ClienteAtual(); });
    Janelas::AbreModal(s("TFrmCadVecCli"), m_p, this, {{"iCodCli", cli}});
    // Vehicles may have changed in the window just closed. The filters still apply, and the
    // selection returns to the first row.
    abreLista();
}
