#include "payables/FrmEdtParcela.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "payables/EdtParcelas.h"
#include "ui/Controles.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmEdtParcela);
REGISTRA_JANELA(TFrmedtParcelaBltFornec);

namespace {

QString dataEPF(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString textoEPF(const QTableWidget* g, int l, int c)
{
    const QTableWidgetItem* it = g->item(l, c);
    return it ? it->text() : QString();
}

} // namespace

// ---- the shared grid --------------------------------------------------------------------------------

TFrmGradeParcelas::TFrmGradeParcelas(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    m_p.LigaPrevineFormHide(this);
    GrdParcelas = cria<QTableWidget>(this, "GrdParcelas");
    GrdParcelas->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdParcelas->verticalHeader()->hide();
    GrdParcelas->horizontalHeader()->setStretchLastSection(true);
    BtnConfirmar = CriaBotao(this, "BtnConfirmar", QStringLiteral("Confirmar"));
    connect(BtnConfirmar, &QPushButton::clicked, this, &TFrmGradeParcelas::BtnConfirmarClick);
    connect(GrdParcelas, &QTableWidget::cellChanged, this, [this](int l, int) {
        if (!m_bMostrando)
            m_linhaEditada = l;
    });
    connect(GrdParcelas, &QTableWidget::currentCellChanged, this, [this](int l, int c, int lAnt, int cAnt) {
        if (m_bMostrando || lAnt < 0 || lAnt == l || lAnt != m_linhaEditada)
            return;
        if (!postaEditada()) {
            // A refused row stays in editing.
            const QSignalBlocker b(GrdParcelas);
            GrdParcelas->setCurrentCell(lAnt, cAnt);
            return;
        }
        GrdParcelas->setCurrentCell(l, c);
    });
}

bool TFrmGradeParcelas::postaEditada()
{
    if (m_linhaEditada < 0)
        return true;
    const int l = m_linhaEditada;
    bool ok = false;
    try {
        ok = posta(l);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    if (!ok)
        return false;
    m_linhaEditada = -1;
    mostra();
    return true;
}

void TFrmGradeParcelas::preenche(int l, const QStringList& textos, int iColunasLeitura)
{
    for (int c = 0; c < textos.size(); ++c) {
        auto* it = new QTableWidgetItem(textos.at(c));
        if (c < iColunasLeitura)
            it->setFlags(it->flags() & ~Qt::ItemIsEditable);
        GrdParcelas->setItem(l, c, it);
    }
}

void TFrmGradeParcelas::BtnConfirmarClick()
{
    if (!postaEditada())
        return;
    if (podeFechar())
        fecha(QDialog::Accepted);
}

void TFrmGradeParcelas::fecha(int resultado)
{
    m_bFecha = true;
    done(resultado);
}

void TFrmGradeParcelas::reject()
{
    if (m_bFecha) {
        QDialog::reject();
        return;
    }
    m_p.Mensagens().Aviso(avisoFechar(), kAviso);
}

void TFrmGradeParcelas::closeEvent(QCloseEvent* e)
{
    if (m_bFecha) {
        QDialog::closeEvent(e);
        return;
    }
    e->ignore();
    reject();
}

// ---- a series of finance entries --------------------------------------------------------------------

TFrmEdtParcela::TFrmEdtParcela(TDMPrincipal& principal, QWidget* parent)
    : TFrmGradeParcelas(principal, parent), m_ed(std::make_unique<TEdtParcela>(principal))
{
    setObjectName(QStringLiteral("FrmEdtParcela"));
    setWindowTitle(QStringLiteral("EDITAR PARCELAMENTO"));
    GrdParcelas->setColumnCount(4);
    GrdParcelas->setHorizontalHeaderLabels({QStringLiteral("Parcela"), QStringLiteral("Vencimento"), QStringLiteral("Valor"), s("Nº Doc")});
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(GrdParcelas);
    lay->addWidget(BtnConfirmar, 0, Qt::AlignRight);
    resize(560, 420);
}

TFrmEdtParcela::~TFrmEdtParcela() = default;

void TFrmEdtParcela::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_ed->iCodParc = iCodParc;
    try {
        m_ed->Le();
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
    mostra();
}

void TFrmEdtParcela::mostra()
{
    m_bMostrando = true;
    const int atual = GrdParcelas->currentRow();
    GrdParcelas->setRowCount(static_cast<int>(m_ed->Linhas.size()));
    for (int i = 0; i < m_ed->Linhas.size(); ++i) {
        const TEdtParcela::TLinha& l = m_ed->Linhas.at(i);
        preenche(i, {l.sParcela, dataEPF(l.vencimento), l.valor.Texto(), l.sNumDoc}, 1);
    }
    if (atual >= 0 && atual < GrdParcelas->rowCount())
        GrdParcelas->setCurrentCell(atual, qMax(1, GrdParcelas->currentColumn()));
    m_bMostrando = false;
}

bool TFrmEdtParcela::posta(int l)
{
    return m_ed->Grava(l, textoEPF(GrdParcelas, l, 1), textoEPF(GrdParcelas, l, 2), textoEPF(GrdParcelas, l, 3));
}

QString TFrmEdtParcela::avisoFechar() const
{
    return s("Utilize o botão: CONFIRMAR.");
}

// ---- the parts of one split -------------------------------------------------------------------------

TFrmedtParcelaBltFornec::TFrmedtParcelaBltFornec(TDMPrincipal& principal, QWidget* parent)
    : TFrmGradeParcelas(principal, parent), m_ed(std::make_unique<TEdtParcelaBltFornec>(principal))
{
    setObjectName(QStringLiteral("FrmedtParcelaBltFornec"));
    setWindowTitle(QStringLiteral("PARCELAS"));
    GrdParcelas->setColumnCount(4);
    GrdParcelas->setHorizontalHeaderLabels({QStringLiteral("Parcela"), QStringLiteral("Bom para"), QStringLiteral("Lembrete"), QStringLiteral("Valor")});
    LblTotal = cria<QLabel>(this, "LblTotal");
    LblLancado = cria<QLabel>(this, "LblLancado");
    LblFalta = cria<QLabel>(this, "LblFalta");
    BtnRestaurar = CriaBotao(this, "BtnRestaurar", s("Restaurar padrão"));
    BtnLembretes = CriaBotao(this, "BtnLembretes", QStringLiteral("Carregar Lembretes"));
    // The way out: the parts stay as posted and the payment shows what is still owed.
    BtnCancelar = CriaBotao(this, "BtnCancelar", QStringLiteral("Cancelar"));
    auto* totais = new QFormLayout;
    totais->addRow(QStringLiteral("Total do parcelamento:"), LblTotal);
    totais->addRow(s("Total lançado:"), LblLancado);
    totais->addRow(QStringLiteral("Faltando:"), LblFalta);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnRestaurar);
    botoes->addWidget(BtnLembretes);
    botoes->addStretch();
    botoes->addWidget(BtnCancelar);
    botoes->addWidget(BtnConfirmar);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(GrdParcelas);
    lay->addLayout(totais);
    lay->addLayout(botoes);
    resize(560, 460);
    const auto acao = [this](const std::function<void()>& f) {
        if (!postaEditada())
            return;
        try {
            f();
        } catch (const TErroBanco& e) {
            m_p.Mensagens().Erro(e.Mensagem());
        }
        mostra();
    };
    connect(BtnRestaurar, &QPushButton::clicked, this, [this, acao] { acao([this] { m_ed->RestauraPadrao(); }); });
    connect(BtnLembretes, &QPushButton::clicked, this, [this, acao] { acao([this] { m_ed->CarregaLembretes(); }); });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] {
        if (postaEditada())
            fecha(QDialog::Rejected);
    });
}

TFrmedtParcelaBltFornec::~TFrmedtParcelaBltFornec() = default;

void TFrmedtParcelaBltFornec::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_ed->iCodPgt = iCodPgt;
    m_ed->sFormaPgt = sFormaPgt;
    m_ed->total = TCentavos::DeReais(dTotal);
    m_ed->iParcelas = iParcelas;
    m_ed->Chaves.clear();
    for (const QString& k : sChaves.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        m_ed->Chaves << k.trimmed().toInt();
    try {
        m_ed->Le();
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
    mostra();
}

void TFrmedtParcelaBltFornec::mostra()
{
    m_bMostrando = true;
    const int atual = GrdParcelas->currentRow();
    GrdParcelas->setRowCount(static_cast<int>(m_ed->Linhas.size()));
    for (int i = 0; i < m_ed->Linhas.size(); ++i) {
        const TEdtParcelaBltFornec::TLinha& l = m_ed->Linhas.at(i);
        preenche(i, {l.sParcela, dataEPF(l.bomPara), dataEPF(l.lembrete), l.valor.Texto()}, 1);
    }
    if (atual >= 0 && atual < GrdParcelas->rowCount())
        GrdParcelas->setCurrentCell(atual, qMax(1, GrdParcelas->currentColumn()));
    LblTotal->setText(m_ed->total.Texto());
    LblLancado->setText(m_ed->lancado.Texto());
    LblFalta->setText(m_ed->falta.Texto());
    m_bMostrando = false;
}

bool TFrmedtParcelaBltFornec::posta(int l)
{
    return m_ed->Grava(l, textoEPF(GrdParcelas, l, 1), textoEPF(GrdParcelas, l, 2), textoEPF(GrdParcelas, l, 3));
}

bool TFrmedtParcelaBltFornec::podeFechar()
{
    return m_ed->Confirma();
}

QString TFrmedtParcelaBltFornec::avisoFechar() const
{
    return s("Utilize o botão cancelar ou o botão ok");
}
