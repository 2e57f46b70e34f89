#include "taxes/FrmIbsCbs.h"

#include "core/Calendario.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "database/ErroBanco.h"
#include "taxes/IbsCbs.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>

REGISTRA_JANELA(TFrmSelClassTrib);
REGISTRA_JANELA(TFrmAliquotasIbsCbs);

namespace {

QTableWidgetItem* celulaIbsCbs(const QString& t, bool bEditavel)
{
    auto* c = new QTableWidgetItem(t);
    if (!bEditavel)
        c->setFlags(c->flags() & ~Qt::ItemIsEditable);
    return c;
}

// The reference rate the calendar ships for a year (the TCU's figure before the Senate's), as the
// window shows it.
std::optional<qint64> referenciaDoAnoIbsCbs(int iAno)
{
    return IbsCbs::ReferenciaDoCalendario(QDate(iAno, 1, 1));
}

} // namespace

// ---- TFrmSelClassTrib ---------------------------------------------------------------------------

TFrmSelClassTrib::TFrmSelClassTrib(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmSelClassTrib"));
    setWindowTitle(s("CLASSIFICAÇÃO TRIBUTÁRIA DO IBS E DA CBS"));
    // The longest names of the table shown whole on a 1024-wide screen.
    resize(1010, 520);
    auto* lay = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(s("Código, CST ou descrição:"), this));
    EdtProcura = new QLineEdit(this);
    EdtProcura->setObjectName(QStringLiteral("EdtProcura"));
    linha->addWidget(EdtProcura, 1);
    lay->addLayout(linha);
    GrdClassTrib = new QTableWidget(0, 3, this);
    GrdClassTrib->setObjectName(QStringLiteral("GrdClassTrib"));
    GrdClassTrib->setHorizontalHeaderLabels({s("cClassTrib"), s("CST"), s("Descrição")});
    GrdClassTrib->horizontalHeader()->setStretchLastSection(true);
    GrdClassTrib->setColumnWidth(0, 80);
    GrdClassTrib->setColumnWidth(1, 45);
    GrdClassTrib->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdClassTrib->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdClassTrib->verticalHeader()->hide();
    lay->addWidget(GrdClassTrib, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    BtnEscolher = new QPushButton(s("Escolher"), this);
    BtnEscolher->setObjectName(QStringLiteral("BtnEscolher"));
    BtnCancelar = new QPushButton(s("Cancelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    botoes->addWidget(BtnEscolher);
    botoes->addWidget(BtnCancelar);
    lay->addLayout(botoes);
    connect(EdtProcura, &QLineEdit::textChanged, this, &TFrmSelClassTrib::Procura);
    connect(EdtProcura, &QLineEdit::returnPressed, this, &TFrmSelClassTrib::BtnEscolherClick);
    connect(GrdClassTrib, &QTableWidget::cellDoubleClicked, this, &TFrmSelClassTrib::BtnEscolherClick);
    connect(BtnEscolher, &QPushButton::clicked, this, &TFrmSelClassTrib::BtnEscolherClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmSelClassTrib::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (GrdClassTrib->rowCount() == 0)
        Procura();
}

void TFrmSelClassTrib::Procura()
{
    const QList<IbsCbs::TClassificacao> l = IbsCbs::ProcuraClassificacoes(m_p.DBAUTO(), EdtProcura->text());
    GrdClassTrib->setRowCount(0);
    GrdClassTrib->setRowCount(int(l.size()));
    int selecionada = l.isEmpty() ? -1 : 0;
    for (int i = 0; i < l.size(); ++i) {
        GrdClassTrib->setItem(i, 0, celulaIbsCbs(l[i].sCClassTrib, false));
        GrdClassTrib->setItem(i, 1, celulaIbsCbs(l[i].sCst, false));
        GrdClassTrib->setItem(i, 2, celulaIbsCbs(QString(l[i].sNome).replace(QLatin1Char('\n'), QLatin1Char(' ')), false));
        if (l[i].sCClassTrib == sCClassTrib)
            selecionada = i;
    }
    if (selecionada >= 0)
        GrdClassTrib->selectRow(selecionada);
}

void TFrmSelClassTrib::BtnEscolherClick()
{
    const int r = GrdClassTrib->currentRow();
    if (r < 0 || !GrdClassTrib->item(r, 0)) {
        m_p.Mensagens().Aviso(s("Escolha uma classificação tributária da lista."), kAviso);
        return;
    }
    sCClassTrib = GrdClassTrib->item(r, 0)->text();
    sCst = GrdClassTrib->item(r, 1)->text();
    accept();
}

// ---- TFrmAliquotasIbsCbs ------------------------------------------------------------------------

TFrmAliquotasIbsCbs::TFrmAliquotasIbsCbs(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmAliquotasIbsCbs"));
    setWindowTitle(s("ALÍQUOTAS DO IBS E DA CBS POR ANO"));
    resize(1010, 360);
    auto* lay = new QVBoxLayout(this);
    auto* explica = new QLabel(s("Informe a alíquota de referência da CBS de cada ano, a fixada pelo Senado (enquanto não "
                                 "houver resolução, vale a calculada pelo TCU, que o programa já traz); a CBS que os "
                                 "documentos levam é calculada dela (em 2027 e 2028, a referência menos 0,1 ponto). "
                                 "Alíquotas em %, até quatro casas decimais."),
                               this);
    explica->setWordWrap(true);
    lay->addWidget(explica);
    GrdAliquotas = new QTableWidget(0, 6, this);
    GrdAliquotas->setObjectName(QStringLiteral("GrdAliquotas"));
    GrdAliquotas->setHorizontalHeaderLabels(
        {s("Ano"), s("IBS UF (%)"), s("IBS Mun (%)"), s("Referência CBS (%)"), s("CBS (%)"), s("Origem da CBS")});
    GrdAliquotas->horizontalHeader()->setStretchLastSection(true);
    for (const auto& [iColuna, iLargura] : {std::pair{0, 50}, std::pair{1, 85}, std::pair{2, 85}, std::pair{3, 130}, std::pair{4, 80}})
        GrdAliquotas->setColumnWidth(iColuna, iLargura);
    GrdAliquotas->verticalHeader()->hide();
    lay->addWidget(GrdAliquotas, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(new QLabel(s("Ano:"), this));
    EdtAno = new QLineEdit(this);
    EdtAno->setObjectName(QStringLiteral("EdtAno"));
    EdtAno->setMaxLength(4);
    botoes->addWidget(EdtAno);
    BtnNovoAno = new QPushButton(s("Incluir ano"), this);
    BtnNovoAno->setObjectName(QStringLiteral("BtnNovoAno"));
    botoes->addWidget(BtnNovoAno);
    botoes->addStretch();
    BtnGravar = new QPushButton(s("Gravar"), this);
    BtnGravar->setObjectName(QStringLiteral("BtnGravar"));
    BtnFechar = new QPushButton(s("Fechar"), this);
    BtnFechar->setObjectName(QStringLiteral("BtnFechar"));
    botoes->addWidget(BtnGravar);
    botoes->addWidget(BtnFechar);
    lay->addLayout(botoes);
    connect(BtnNovoAno, &QPushButton::clicked, this, &TFrmAliquotasIbsCbs::BtnNovoAnoClick);
    connect(GrdAliquotas, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* c) {
        if (c->column() == 3)
            MostraCbs(c->row());
    });
    connect(BtnGravar, &QPushButton::clicked, this, &TFrmAliquotasIbsCbs::BtnGravarClick);
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::accept);
    Carrega();
}

void TFrmAliquotasIbsCbs::Carrega()
{
    const QList<IbsCbs::TAliquotasAno> l = IbsCbs::TodasAliquotas(m_p.DBAUTO());
    GrdAliquotas->setRowCount(0);
    GrdAliquotas->setRowCount(int(l.size()));
    for (int i = 0; i < l.size(); ++i) {
        GrdAliquotas->setItem(i, 0, celulaIbsCbs(QString::number(l[i].iAno), false));
        GrdAliquotas->setItem(i, 1, celulaIbsCbs(IbsCbs::TextoAliquota(l[i].iIbsUF), true));
        GrdAliquotas->setItem(i, 2, celulaIbsCbs(IbsCbs::TextoAliquota(l[i].iIbsMun), true));
        // A year whose CBS the law fixes has no reference to type.
        const bool bLei = IbsCbs::AliquotaDaLei(IbsCbs::kTributoCbs, QDate(l[i].iAno, 1, 1)).has_value();
        const std::optional<qint64> ref = l[i].referencia ? l[i].referencia : referenciaDoAnoIbsCbs(l[i].iAno);
        GrdAliquotas->setItem(i, 3, celulaIbsCbs(ref && !bLei ? IbsCbs::TextoAliquota(*ref) : QString(), !bLei));
        MostraCbs(i);
    }
}

void TFrmAliquotasIbsCbs::MostraCbs(int iLinha)
{
    const int iAno = GrdAliquotas->item(iLinha, 0)->text().toInt();
    const QDate dia(iAno, 1, 1);
    const QString t = GrdAliquotas->item(iLinha, 3) ? GrdAliquotas->item(iLinha, 3)->text().trimmed() : QString();
    qint64 v = 0;
    std::optional<qint64> ref;
    if (!t.isEmpty() && IbsCbs::LeAliquota(t, v))
        ref = v;
    const std::optional<qint64> lei = IbsCbs::AliquotaDaLei(IbsCbs::kTributoCbs, dia);
    const std::optional<qint64> cbs = t.isEmpty() || ref || lei ? IbsCbs::CbsDaReferencia(ref, dia) : std::nullopt;
    QString origem, sReducao;
    if (lei)
        origem = s("fixada em lei: %1").arg(Calendario::Ato(QStringLiteral("ibscbs.aliquota.cbs"), IbsCbs::kDocumentoAliquotas, dia));
    else if (!cbs)
        origem = t.isEmpty() ? s("informe a alíquota de referência") : s("alíquota de referência inválida");
    else {
        const std::optional<qint64> enviada = referenciaDoAnoIbsCbs(iAno);
        origem = enviada && ref == enviada
                     ? Calendario::Ato(IbsCbs::kRegraReferenciaCbs, IbsCbs::kDocumentoAliquotas, dia)
                     : s("referência digitada");
        // The reduction's act goes in the cell's hint: the line stays whole at 1024 wide.
        if (const std::optional<qint64> red = ref ? std::optional<qint64>(*ref - *cbs) : std::nullopt; red && *red > 0) {
            origem += s(", menos %1 ponto").arg(IbsCbs::TextoPercentual(*red));
            sReducao = Calendario::Fonte(IbsCbs::kRegraReducaoCbs, IbsCbs::kDocumentoAliquotas, dia);
        }
    }
    const QSignalBlocker bloqueio(GrdAliquotas);
    GrdAliquotas->setItem(iLinha, 4, celulaIbsCbs(cbs ? IbsCbs::TextoAliquota(*cbs) : QString(), false));
    GrdAliquotas->setItem(iLinha, 5, celulaIbsCbs(origem, false));
    GrdAliquotas->item(iLinha, 5)->setToolTip(sReducao);
}

void TFrmAliquotasIbsCbs::BtnNovoAnoClick()
{
    bool ok = false;
    const int iAno = EdtAno->text().trimmed().toInt(&ok);
    // The first year is the one the documents first carry the groups in.
    const int iPrimeiro = Calendario::Inicio(QStringLiteral("ibscbs.grupo.escrito"), QStringLiteral("NFe"), QStringLiteral("1")).year();
    if (!ok || iAno < iPrimeiro || iAno > 2099) {
        m_p.Mensagens().Aviso(s("Informe um ano de %1 em diante.").arg(iPrimeiro), kAviso);
        return;
    }
    for (int i = 0; i < GrdAliquotas->rowCount(); ++i)
        if (GrdAliquotas->item(i, 0)->text().toInt() == iAno) {
            GrdAliquotas->setCurrentCell(i, 3);
            return;
        }
    const int r = GrdAliquotas->rowCount();
    GrdAliquotas->insertRow(r);
    GrdAliquotas->setItem(r, 0, celulaIbsCbs(QString::number(iAno), false));
    for (int c = 1; c <= 3; ++c)
        GrdAliquotas->setItem(r, c, celulaIbsCbs(QString(), true));
    MostraCbs(r);
    GrdAliquotas->setCurrentCell(r, 1);
}

bool TFrmAliquotasIbsCbs::BtnGravarClick()
{
    QList<IbsCbs::TAliquotasAno> l;
    for (int i = 0; i < GrdAliquotas->rowCount(); ++i) {
        IbsCbs::TAliquotasAno a;
        a.iAno = GrdAliquotas->item(i, 0)->text().toInt();
        const auto texto = [&](int c) { return GrdAliquotas->item(i, c) ? GrdAliquotas->item(i, c)->text().trimmed() : QString(); };
        qint64 v = 0;
        const char* const nomes[] = {"", "IBS UF", "IBS Mun", "de referência da CBS"};
        for (int c = 1; c <= 3; ++c) {
            const QString t = texto(c);
            if (c == 3 && t.isEmpty())
                continue;
            if (!IbsCbs::LeAliquota(t, v)) {
                m_p.Mensagens().Aviso(s("A alíquota %1 de %2 não é válida: use um percentual como 0,05.")
                                          .arg(QLatin1String(nomes[c]))
                                          .arg(a.iAno),
                                      kAviso);
                GrdAliquotas->setCurrentCell(i, c);
                return false;
            }
            (c == 1 ? a.iIbsUF : c == 2 ? a.iIbsMun : a.referencia.emplace()) = v;
        }
        // The figure the calendar ships is not written as typed, so that a row amending it (the
        // Senate's resolution) reaches this year too.
        if (a.referencia && a.referencia == referenciaDoAnoIbsCbs(a.iAno))
            a.referencia.reset();
        a.cbs = IbsCbs::CbsDaReferencia(a.referencia, QDate(a.iAno, 1, 1));
        l << a;
    }
    if (const std::optional<int> recusada = IbsCbs::RecusaAliquotas(m_p.DBAUTO(), m_p.Mensagens(), l)) {
        GrdAliquotas->setCurrentCell(*recusada, 3);
        return false;
    }
    try {
        IbsCbs::GravaAliquotas(m_p.DBAUTO(), l);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(s("Nenhuma alíquota foi gravada.\r") + e.Mensagem(), QStringLiteral("ERRO"));
        return false;
    }
    m_p.Mensagens().Informacao(s("Alíquotas gravadas."), s("Informação"));
    Carrega();
    return true;
}
