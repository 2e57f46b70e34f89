#include "pickers/FrmCliBloq.h"

#include "database/ErroBanco.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCliBloq);

bool TFrmCliBloq::Libera(TDMPrincipal& principal, QWidget* pai, int iCodCli, bool bEsmaecido)
{
    // Opened by its registered name, so that whoever stands in for the window still answers.
    const QString classe = QStringLiteral("TFrmCliBloq");
    const Janelas::Propriedades props = {{"iCodCli", iCodCli}};
    const Janelas::TResposta r = bEsmaecido ? Janelas::AbreEscolhaEsmaecido(classe, principal, pai, props)
                                            : Janelas::AbreEscolha(classe, principal, pai, props);
    return r.Escolha<bool>().value_or(false);
}

QVariant TFrmCliBloq::Escolha() const
{
    return m_liberado ? QVariant(true) : QVariant();
}

namespace {
const QString kFormatoValor = QStringLiteral("#,##0.00");
enum { ColTipo, ColReferencia, ColData, ColValor, ColChave };
} // namespace

TFrmCliBloq::TFrmCliBloq(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal), m_logica(principal)
{
    setObjectName(QStringLiteral("FrmCliBloq"));
    setWindowTitle(QStringLiteral("CLIENTE BLOQUEADO"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    EdtCliente = CriaSomenteLeitura(this, "EdtCliente");
    EdtFantasia = CriaSomenteLeitura(this, "EdtFantasia");
    EdtAtrasado = CriaSomenteLeitura(this, "EdtAtrasado", true);
    EdtEmAberto = CriaSomenteLeitura(this, "EdtEmAberto", true);
    EdtAReceber = CriaSomenteLeitura(this, "EdtAReceber", true);

    auto* grpCliente = new QGroupBox(QStringLiteral("DADOS DO CLIENTE"), this);
    auto* gc = new QGridLayout(grpCliente);
    gc->addWidget(new QLabel(QStringLiteral("Cliente"), grpCliente), 0, 0);
    gc->addWidget(EdtCliente, 1, 0);
    gc->addWidget(new QLabel(QStringLiteral("Nome Fantasia / Apelido"), grpCliente), 2, 0);
    gc->addWidget(EdtFantasia, 3, 0);

    auto* grpTotal = new QGroupBox(QStringLiteral("TOTAL"), this);
    auto* gt = new QGridLayout(grpTotal);
    gt->addWidget(new QLabel(QStringLiteral("Atrasado:"), grpTotal), 0, 0, Qt::AlignRight);
    gt->addWidget(EdtAtrasado, 0, 1);
    gt->addWidget(new QLabel(QStringLiteral("Em aberto (sem baixa):"), grpTotal), 1, 0, Qt::AlignRight);
    gt->addWidget(EdtEmAberto, 1, 1);
    gt->addWidget(new QLabel(QStringLiteral("A receber:"), grpTotal), 2, 0, Qt::AlignRight);
    gt->addWidget(EdtAReceber, 2, 1);

    QryLista = new QStandardItemModel(0, 5, this);
    QryLista->setObjectName(QStringLiteral("QryLista"));
    QryLista->setHorizontalHeaderLabels({QStringLiteral("TIPO"), QStringLiteral("Referência"), QStringLiteral("Data"),
                                         QStringLiteral("Valor R$"), QStringLiteral("CHAVE")});
    DBGrid1 = cria<QTableView>(this, "DBGrid1");
    DBGrid1->setModel(QryLista);
    DBGrid1->setColumnHidden(ColChave, true);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setAlternatingRowColors(true);
    DBGrid1->setStyleSheet(QStringLiteral("QTableView { alternate-background-color: #C0DCC0; }")); // money green
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setSectionResizeMode(ColReferencia, QHeaderView::Stretch);

    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnDesbloquear = new QPushButton(QStringLiteral("Desbloquear"), this);
    BtnDesbloquear->setObjectName(QStringLiteral("BtnDesbloquear"));
    BtnDesbloquear->setAutoDefault(false);

    auto* topo = new QHBoxLayout;
    topo->addWidget(grpCliente, 2);
    topo->addWidget(grpTotal, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnDesbloquear);
    botoes->addWidget(BtnOk);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(topo);
    lay->addWidget(DBGrid1, 1);
    lay->addLayout(botoes);
    resize(760, 460);

    connect(BtnOk, &QPushButton::clicked, this, &TFrmCliBloq::BtnOkClick);
    connect(BtnDesbloquear, &QPushButton::clicked, this, &TFrmCliBloq::BtnDesbloquearClick);
    m_p.LigaPrevineFormHide(this);
}

void TFrmCliBloq::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    FormShow();
}

void TFrmCliBloq::FormShow()
{
    try {
        const TCliBloq::TCliente c = m_logica.DadosCliente(iCodCli);
        EdtCliente->setText(c.sRazaoSocial);
        EdtFantasia->setText(c.sFantasia);
        const TCliBloq::TTotais t = m_logica.Totais(iCodCli);
        EdtAtrasado->setText(Texto::FormatFloat(kFormatoValor, t.dAtrasado.Reais()));
        EdtEmAberto->setText(Texto::FormatFloat(kFormatoValor, t.dEmAberto.Reais()));
        EdtAReceber->setText(Texto::FormatFloat(kFormatoValor, t.AReceber().Reais()));
        QryLista->removeRows(0, QryLista->rowCount());
        for (const TCliBloq::TItem& it : m_logica.Lista(iCodCli)) {
            auto* valor = new QStandardItem(Texto::FormatFloat(kFormatoValor, it.dValor.Reais()));
            valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            QryLista->appendRow({new QStandardItem(it.sTipo), new QStandardItem(it.sReferencia),
                                 new QStandardItem(it.data.isValid() ? Texto::DateToStr(it.data) : QString()), valor,
                                 new QStandardItem(QString::number(it.iChave))});
        }
        DBGrid1->resizeColumnToContents(ColTipo);
        DBGrid1->resizeColumnToContents(ColData);
        DBGrid1->resizeColumnToContents(ColValor);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
}

void TFrmCliBloq::BtnOkClick()
{
    accept();
}

void TFrmCliBloq::BtnDesbloquearClick()
{
    try {
        if (m_logica.Desbloquear()) {
            m_liberado = true;
            accept();
        }
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
}
