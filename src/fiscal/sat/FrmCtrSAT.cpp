#include "fiscal/sat/FrmCtrSAT.h"

#include "fiscal/sat/ConfigSAT.h"
#include "fiscal/sat/CtrSAT.h"
#include "fiscal/sat/ExtratoSAT.h"
#include "fiscal/sat/FrmPrepDocSAT.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/SituacaoSat.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCtrSAT);

TFrmCtrSAT::TFrmCtrSAT(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmCtrSAT"));
    setWindowTitle(s("CONTROLE DE SAT CF-e"));
    auto* lay = new QVBoxLayout(this);
    auto* filtros = new QHBoxLayout;
    const QDate hoje = m_p.DataServidor();
    EdtDe = new QDateEdit(QDate(hoje.year(), hoje.month(), 1), this);
    EdtDe->setObjectName(QStringLiteral("EdtDe"));
    EdtDe->setCalendarPopup(true);
    EdtAte = new QDateEdit(hoje, this);
    EdtAte->setObjectName(QStringLiteral("EdtAte"));
    EdtAte->setCalendarPopup(true);
    CmbSituacao = new QComboBox(this);
    CmbSituacao->setObjectName(QStringLiteral("CmbSituacao"));
    CmbSituacao->addItem(s("Todos"), QString());
    CmbSituacao->addItem(s("Emitidos"), Codigo(TSituacaoSat::Emitido));
    CmbSituacao->addItem(s("Cancelados"), Codigo(TSituacaoSat::Cancelado));
    CmbSituacao->addItem(s("Preparados"), Codigo(TSituacaoSat::Preparado));
    EdtDestinatario = new QLineEdit(this);
    EdtDestinatario->setObjectName(QStringLiteral("EdtDestinatario"));
    filtros->addWidget(new QLabel(s("De"), this));
    filtros->addWidget(EdtDe);
    filtros->addWidget(new QLabel(s("até"), this));
    filtros->addWidget(EdtAte);
    filtros->addWidget(new QLabel(s("Situação:"), this));
    filtros->addWidget(CmbSituacao);
    filtros->addWidget(new QLabel(s("Destinatário:"), this));
    filtros->addWidget(EdtDestinatario, 1);
    lay->addLayout(filtros);
    Grid = new QTableWidget(0, 7, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels({s("Nome"), s("CPF/CNPJ"), s("Número"), s("Data"), s("Ambiente"), s("Situação"), s("Valor CF-e")});
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->horizontalHeader()->setStretchLastSection(true);
    lay->addWidget(Grid, 1);
    LblTotal = new QLabel(this);
    LblTotal->setObjectName(QStringLiteral("LblTotal"));
    lay->addWidget(LblTotal);
    auto* botoes = new QHBoxLayout;
    const auto botao = [&](QPushButton*& b, const char* nome, const QString& texto) {
        b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        botoes->addWidget(b);
    };
    botao(BtnImprimir, "BtnImprimir", s("Imprimir CF-e"));
    botao(BtnSalvarPDF, "BtnSalvarPDF", s("Salvar em PDF"));
    botao(BtnEmail, "BtnEmail", s("Enviar CF-e por e-mail"));
    auto* menuEmail = new QMenu(BtnEmail);
    const QStringList destinos = {s("Para e-mail sped do destinatario"), s("Para e-mail cadastro da empresa"),
                                  s("Para outro e-mail (informar manualmente)")};
    for (int i = 0; i < destinos.size(); ++i)
        connect(menuEmail->addAction(destinos[i]), &QAction::triggered, this, [this, i] { EmailClick(i); });
    BtnEmail->setMenu(menuEmail);
    botao(BtnCancelar, "BtnCancelar", s("Cancelar  último CF-e"));
    botao(BtnConfiguracoes, "BtnConfiguracoes", s("Configurações"));
    botoes->addStretch(1);
    botao(BtnFechar, "BtnFechar", s("Fechar"));
    lay->addLayout(botoes);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmCtrSAT::BtnImprimirClick);
    connect(BtnSalvarPDF, &QPushButton::clicked, this, &TFrmCtrSAT::BtnSalvarPDFClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmCtrSAT::BtnCancelarClick);
    connect(BtnConfiguracoes, &QPushButton::clicked, this, &TFrmCtrSAT::BtnConfiguracoesClick);
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(Grid, &QTableWidget::cellDoubleClicked, this, &TFrmCtrSAT::GridDblClick);
    connect(CmbSituacao, &QComboBox::activated, this, &TFrmCtrSAT::Filtra);
    connect(EdtDe, &QDateEdit::editingFinished, this, &TFrmCtrSAT::Filtra);
    connect(EdtAte, &QDateEdit::editingFinished, this, &TFrmCtrSAT::Filtra);
    connect(EdtDestinatario, &QLineEdit::returnPressed, this, &TFrmCtrSAT::Filtra);
    resize(980, 560);
    m_p.LigaPrevineFormHide(this);
    Filtra();
}

void TFrmCtrSAT::Filtra()
{
    const QList<QVariantMap> linhas =
        TCtrSAT(m_p).Lista(EdtDe->date(), EdtAte->date(), CmbSituacao->currentData().toString(), EdtDestinatario->text());
    m_chaves.clear();
    Grid->setRowCount(int(linhas.size()));
    double total = 0;
    for (int r = 0; r < linhas.size(); ++r) {
        const QVariantMap& l = linhas[r];
        m_chaves << l.value(s("CM_COD_SAT_CFE")).toInt();
        total += l.value(s("CM_TOT_CFE")).toDouble();
        const QStringList c = {l.value(s("CM_NOME_DEST")).toString(), l.value(s("CM_CPF_CNPJ")).toString(),
                               l.value(s("CM_NUM_CFE")).toString(), l.value(s("CM_DAT_EMI")).toDate().toString(s("dd/MM/yyyy")),
                               TCtrSAT::Ambiente(l.value(s("CM_TIP_AMB")).toString()),
                               TCtrSAT::Situacao(l.value(s("CM_STA_TUS")).toString()),
                               Texto::FormatFloat(s("#,##0.00"), l.value(s("CM_TOT_CFE")).toDouble())};
        for (int k = 0; k < c.size(); ++k)
            Grid->setItem(r, k, new QTableWidgetItem(c[k]));
    }
    LblTotal->setText(s("TOTAL EM CF-e: ") + Texto::FormatFloat(s("#,##0.00"), total));
}

int TFrmCtrSAT::CodSelecionado() const
{
    const int r = Grid->currentRow();
    return r >= 0 && r < m_chaves.size() ? m_chaves[r] : -1;
}

void TFrmCtrSAT::BtnImprimirClick() { TCtrSAT(m_p).Imprime(CodSelecionado(), this); }

void TFrmCtrSAT::BtnSalvarPDFClick()
{
    const int k = CodSelecionado();
    TCtrSAT ctr(m_p);
    QString caminho = sCaminhoPDF;
    if (caminho.isEmpty() && k >= 0) {
        caminho = QFileDialog::getSaveFileName(this, s("Salvar em PDF"), ctr.NomePDF(k), s("Documento *.pdf (*.pdf)"));
        if (caminho.isEmpty())
            return;
        if (!caminho.endsWith(s(".pdf"), Qt::CaseInsensitive))
            caminho += s(".PDF");
    }
    ctr.SalvaPDF(k, caminho);
}

void TFrmCtrSAT::EmailClick(int iDestino)
{
    const int k = CodSelecionado();
    TCtrSAT ctr(m_p);
    const auto destino = static_cast<TCtrSAT::TDestino>(iDestino);
    QString digitado = sEmailDigitado;
    if (destino == TCtrSAT::TDestino::Outro && digitado.isEmpty() && k >= 0)
        digitado = QInputDialog::getText(this, s("Informe o e-mail"), s("INFORMAR"));
    const QString para = ctr.Destino(k, destino, digitado);
    if (!para.isEmpty())
        ctr.EnviaPorEmail(k, para);
}

void TFrmCtrSAT::BtnCancelarClick()
{
    TCtrSAT(m_p).CancelarUltimo();
    Filtra();
}

void TFrmCtrSAT::BtnConfiguracoesClick()
{
    if (TConfigSAT::PodeAbrir(m_p))
        Janelas::AbreModal(s("TFrmConfigSAT"), m_p, this);
}

void TFrmCtrSAT::GridDblClick()
{
    const int k = CodSelecionado();
    if (k < 0)
        return;
    TFrmPrepDocSAT w(m_p, this);
    w.DefineCodSAT(k);
    w.exec();
    Filtra();
}
