#include "services/SelOS.h"

#include "core/StatusDocumento.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "ui/ModeloConsulta.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QDateTime>
#include <QSqlQuery>

namespace {

bool ehOS(TTipoDocumento t)
{
    return t == TTipoDocumento::OS;
}

// ---- columns of the two lists ---------------------------------------------------------------------

enum class TFormato { Texto, Data, Valor };
struct TColunaSelOS {
    const char* titulo;
    const char* expressao; // column or expression of the statement
    const char* nome;      // the field's name in the result
    TFormato formato;
};

const TColunaSelOS kColunasOS[] = {
    {"Cliente", "CM_NOM_CLI", "CM_NOM_CLI", TFormato::Texto},
    {"Nrº", "CM_NUM_OS", "CM_NUM_OS", TFormato::Texto},
    {"Veículo", "CM_VEC", "CM_VEC", TFormato::Texto},
    {"Placa", "CM_PLC_VEC", "CM_PLC_VEC", TFormato::Texto},
    {"Entrada", "CM_DAT_ENT", "CM_DAT_ENT", TFormato::Data},
    {"Saída", "CM_DAT_SAI", "CM_DAT_SAI", TFormato::Data},
    {"Produtos", "CM_VAL_PCS", "CM_VAL_PCS", TFormato::Valor},
    {"Serviços", "CM_VAL_SVS", "CM_VAL_SVS", TFormato::Valor},
    {"Desc.", "COALESCE(CM_VAL_DES, 0) + COALESCE(CM_DES_PC, 0) + COALESCE(CM_DES_SV, 0)", "DESCONTOS", TFormato::Valor},
    {"Total", "CM_VAL_TOT", "CM_VAL_TOT", TFormato::Valor},
    {"Nº NF-e", "CM_NUM_NFE", "CM_NUM_NFE", TFormato::Texto},
    {"Observações", "CM_OBS_IMP", "CM_OBS_IMP", TFormato::Texto},
    {nullptr, "CM_COD_OS", "CM_COD_OS", TFormato::Texto},
};

const TColunaSelOS kColunasVenda[] = {
    {"Cliente", "A.CM_NOM_CLI", "CM_NOM_CLI", TFormato::Texto},
    {"Nº", "A.CM_NUM_ORC", "CM_NUM_ORC", TFormato::Texto},
    {"Data", "CAST(A.CM_DAT_VND AS DATE)", "DATAVND", TFormato::Data},
    {"Produtos", "(SELECT COALESCE(SUM(I.CM_VAL_TOT), 0) FROM TAB_ITE_VND I WHERE I.CM_COD_VND = A.CM_COD_VND)",
     "PRODUTOS", TFormato::Valor},
    {"Entrega", "A.CM_VAL_ENTREGA", "CM_VAL_ENTREGA", TFormato::Valor},
    {"Subtotal", "COALESCE(A.CM_VAL_TOT, 0) + COALESCE(A.CM_VAL_DES, 0)", "SUBTOTAL", TFormato::Valor},
    {"Desconto", "A.CM_VAL_DES", "CM_VAL_DES", TFormato::Valor},
    {"Total", "A.CM_VAL_TOT", "CM_VAL_TOT", TFormato::Valor},
    // A seller no longer marked as a counter seller shows nothing.
    {"Vendedor",
     "(SELECT F.CM_APL_FUN FROM TAB_CAD_FUN F WHERE F.CM_COD_FUN = A.CM_COD_FUN AND A.CM_COD_FUN >= 1 AND F.CM_VND_BAL = 'S')",
     "VENDEDOR", TFormato::Texto},
    {nullptr, "A.CM_COD_VND", "CM_COD_VND", TFormato::Texto},
};

struct TListaColunas {
    const TColunaSelOS* inicio;
    int n;
};
TListaColunas colunasDe(TTipoDocumento t)
{
    if (ehOS(t))
        return {kColunasOS, int(std::size(kColunasOS))};
    return {kColunasVenda, int(std::size(kColunasVenda))};
}

// The titles that sort, and the column each sorts by.
struct TOrdemSelOS {
    const char* titulo;
    const char* coluna;
};
const TOrdemSelOS kOrdensOS[] = {{"Cliente", "CM_NOM_CLI"}, {"Nrº", "CM_NUM_OS"}, {"Veículo", "CM_VEC"},
                            {"Entrada", "CM_DAT_ENT"}, {"Saída", "CM_DAT_SAI"}};
const TOrdemSelOS kOrdensVenda[] = {{"Cliente", "A.CM_NOM_CLI"}, {"Nº", "A.CM_NUM_ORC"}, {"Data", "A.CM_DAT_VND"},
                               {"Total", "A.CM_VAL_TOT"}};

// The list with money as "#,##0.00" and dates as DD/MM/YYYY; the stored values under EditRole.
class TModeloDocumentos : public TModeloConsulta {
public:
    explicit TModeloDocumentos(TTipoDocumento tipo) : m_colunas(colunasDe(tipo)) {}
    QVariant data(const QModelIndex& item, int role) const override
    {
        if (!item.isValid() || item.column() >= m_colunas.n)
            return TModeloConsulta::data(item, role);
        const TFormato f = m_colunas.inicio[item.column()].formato;
        if (role == Qt::TextAlignmentRole && f == TFormato::Valor)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return TModeloConsulta::data(item, role);
        const QVariant v = TModeloConsulta::data(item, Qt::EditRole);
        if (v.isNull())
            return QString();
        if (f == TFormato::Valor)
            return Texto::FormatFloat(QStringLiteral("#,##0.00"), v.toDouble());
        if (f == TFormato::Data)
            return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        return v;
    }

private:
    TListaColunas m_colunas;
};

} // namespace

// ---- the pickers by number ------------------------------------------------------------------------

TSelDocumento::TSelDocumento(TDMPrincipal& principal, TTipoDocumento tipo) : m_p(principal), m_tipo(tipo) {}

TSelDocumento::TBusca TSelDocumento::Procura(const QString& sNumero)
{
    const QString texto = sNumero.trimmed();
    if (texto.isEmpty())
        return TBusca::Vazio;
    bool ok = false;
    const int numero = texto.toInt(&ok);
    m_doc = QSqlRecord();
    if (!ok) {
        m_p.Mensagens().Aviso(s("Digite apenas números."), QStringLiteral("Aviso"));
        return TBusca::NaoNumero;
    }
    QSqlQuery q(m_p.DBAUTO());
    if (ehOS(m_tipo)) {
        q.prepare(QStringLiteral("SELECT FIRST 1 CM_COD_OS, CM_NUM_OS, CM_NOM_CLI, CM_DAT_ENT, CM_VEC, CM_PLC_VEC, CM_FAB_VEC "
                                 "FROM TAB_CAD_OS WHERE CM_TIP = :TIP AND CM_NUM_OS = :NUMOS ORDER BY CM_COD_OS"));
        q.bindValue(QStringLiteral(":TIP"), QStringLiteral("OS"));
        q.bindValue(QStringLiteral(":NUMOS"), numero);
    } else {
        q.prepare(QStringLiteral("SELECT FIRST 1 CM_COD_VND, CM_NUM_ORC, CM_DAT_VND, CM_VAL_TOT, CM_NOM_CLI "
                                 "FROM TAB_VND_BAL WHERE CM_NUM_ORC = :NUMVND AND CM_TIPO = :TIPO ORDER BY CM_COD_VND"));
        q.bindValue(QStringLiteral(":NUMVND"), numero);
        q.bindValue(QStringLiteral(":TIPO"), QStringLiteral("VENDA"));
    }
    Executa(q);
    if (!q.next()) {
        m_p.Mensagens().Aviso(ehOS(m_tipo) ? s("Ordem de serviço não encontrada.") : s("VENDA não encontrada."),
                              QStringLiteral("Aviso"));
        return TBusca::NaoAchou;
    }
    m_doc = q.record();
    return TBusca::Achou;
}

bool TSelDocumento::Seleciona()
{
    if (!TemDocumento()) {
        m_p.Mensagens().Aviso(ehOS(m_tipo) ? s("Nenhuma OS selecionada.") : s("Nenhuma VENDA selecionada."),
                              QStringLiteral("Aviso"));
        return false;
    }
    if (ehOS(m_tipo))
        m_escolha = TDocumentoEscolhido{Campo(QStringLiteral("CM_COD_OS")).toInt(), Campo(QStringLiteral("CM_NUM_OS")).toInt()};
    else
        m_escolha = TDocumentoEscolhido{Campo(QStringLiteral("CM_COD_VND")).toInt(), Campo(QStringLiteral("CM_NUM_ORC")).toInt()};
    return true;
}

// ---- status boxes -----------------------------------------------------------------------------------

TStatusFiltro::TStatusFiltro()
{
    std::fill(std::begin(m_marcadas), std::end(m_marcadas), true);
}

void TStatusFiltro::Marca(int caixa, bool bMarcada)
{
    if (caixa < 0 || caixa >= kCaixas)
        return;
    m_marcadas[caixa] = bMarcada;
    if (caixa == Todas && bMarcada)
        std::fill(std::begin(m_marcadas), std::end(m_marcadas), true);
    else if (caixa != Todas && !bMarcada)
        m_marcadas[Todas] = false;
}

bool TStatusFiltro::Ajusta()
{
    bool todas = true, nenhuma = true;
    for (int i = EmAberto; i < kCaixas; ++i) {
        todas = todas && m_marcadas[i];
        nenhuma = nenhuma && !m_marcadas[i];
    }
    if (todas)
        m_marcadas[Todas] = true;
    if (nenhuma && !m_marcadas[Todas]) {
        std::fill(std::begin(m_marcadas), std::end(m_marcadas), true);
        return true;
    }
    return false;
}

QStringList TStatusFiltro::Status() const
{
    if (m_marcadas[Todas])
        return {};
    // The order in which the conditions are added.
    static const struct {
        TCaixa caixa;
        TStatusDocumento status;
    } kStatus[] = {{EmAberto, TStatusDocumento::EmAberto}, {NoCaixa, TStatusDocumento::Caixa},       {Canceladas, TStatusDocumento::Cancelada},
                   {Quitada, TStatusDocumento::Quitada},    {EmCarteira, TStatusDocumento::Carteira}, {Faturadas, TStatusDocumento::Faturada}};
    QStringList r;
    for (const auto& st : kStatus)
        if (m_marcadas[st.caixa])
            r << Codigo(st.status);
    return r;
}

// ---- period -----------------------------------------------------------------------------------------

void TPeriodo::Inicia(const QDate& hoje)
{
    Ate = hoje;
    De = QDate(hoje.year(), hoje.month(), 1);
}

void TPeriodo::EscolheMes(int iMes)
{
    if (iMes < 1 || iMes > 12)
        return;
    De = QDate(De.isValid() ? De.year() : QDate::currentDate().year(), iMes, 1);
    Ate = QDate(De.year(), iMes, De.daysInMonth());
}

bool TPeriodo::MudaDe(const QDate& data, IMensagens& msg)
{
    if (Ate.isValid() && data > Ate) {
        msg.Aviso(s("A data \"DE\" não pode ser maior que a data \"ATÉ\"."), QStringLiteral("Aviso"));
        return false;
    }
    De = data;
    return true;
}

bool TPeriodo::MudaAte(const QDate& data, IMensagens& msg)
{
    if (De.isValid() && data < De) {
        msg.Aviso(s("A data de ATÉ não pode ser maior que a data \"DE\"."), QStringLiteral("Aviso"));
        return false;
    }
    Ate = data;
    return true;
}

// ---- the searches -----------------------------------------------------------------------------------

TPesquisaDocumento::TPesquisaDocumento(TDMPrincipal& principal, TTipoDocumento tipo)
    : m_p(principal), m_tipo(tipo), m_ordem(ehOS(tipo) ? QStringLiteral("CM_DAT_ENT") : QStringLiteral("A.CM_NUM_ORC")),
      m_modelo(std::make_unique<TModeloDocumentos>(tipo))
{
}

TPesquisaDocumento::~TPesquisaDocumento() = default;

QStringList TPesquisaDocumento::Titulos() const
{
    QStringList r;
    const TListaColunas c = colunasDe(m_tipo);
    for (int i = 0; i < c.n; ++i)
        if (c.inicio[i].titulo)
            r << s(c.inicio[i].titulo);
    return r;
}

bool TPesquisaDocumento::OrdenaPor(const QString& sTitulo)
{
    const TOrdemSelOS* inicio = ehOS(m_tipo) ? kOrdensOS : kOrdensVenda;
    const int n = ehOS(m_tipo) ? int(std::size(kOrdensOS)) : int(std::size(kOrdensVenda));
    for (int i = 0; i < n; ++i)
        if (s(inicio[i].titulo) == sTitulo) {
            m_ordem = QString::fromLatin1(inicio[i].coluna);
            return true;
        }
    m_ordem = ehOS(m_tipo) ? QStringLiteral("CM_NUM_OS") : QStringLiteral("A.CM_NUM_ORC");
    return false;
}

QString TPesquisaDocumento::Sql(QVariantMap& parametros) const
{
    const bool os = ehOS(m_tipo);
    const QString a = os ? QString() : QStringLiteral("A.");
    QStringList campos;
    const TListaColunas c = colunasDe(m_tipo);
    for (int i = 0; i < c.n; ++i) {
        const QString expr = QString::fromLatin1(c.inicio[i].expressao);
        const QString nome = QString::fromLatin1(c.inicio[i].nome);
        campos << (expr == nome || expr == a + nome ? expr : expr + QStringLiteral(" AS ") + nome);
    }
    QStringList onde;
    if (os) {
        onde << QStringLiteral("CM_TIP = :TIP");
        parametros.insert(QStringLiteral("TIP"), QStringLiteral("OS"));
    } else {
        onde << QStringLiteral("A.CM_TIPO = :TIPO");
        parametros.insert(QStringLiteral("TIPO"), QStringLiteral("VENDA"));
    }
    if (iCodCliSel > 1) {
        onde << a + QStringLiteral("CM_COD_CLI = :CODCLI");
        parametros.insert(QStringLiteral("CODCLI"), iCodCliSel);
    }
    const QStringList status = Status.Status();
    if (!status.isEmpty()) {
        QStringList ou;
        for (int i = 0; i < status.size(); ++i) {
            ou << a + QStringLiteral("CM_STA_TUS = :ST%1").arg(i);
            parametros.insert(QStringLiteral("ST%1").arg(i), status.at(i));
        }
        onde << QLatin1Char('(') + ou.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    if (os && !sVeiculo.trimmed().isEmpty()) {
        onde << (bPlaca ? QStringLiteral("CM_PLC_VEC LIKE :VEICULO") : QStringLiteral("CM_VEC LIKE :VEICULO"));
        parametros.insert(QStringLiteral("VEICULO"), QLatin1Char('%') + sVeiculo.trimmed() + QLatin1Char('%'));
    }
    if (os) {
        onde << (bDataSaida ? QStringLiteral("CM_DAT_SAI BETWEEN :DATAINI AND :DATAFIM")
                            : QStringLiteral("CM_DAT_ENT BETWEEN :DATAINI AND :DATAFIM"));
        parametros.insert(QStringLiteral("DATAINI"), Periodo.De);
        parametros.insert(QStringLiteral("DATAFIM"), Periodo.Ate);
    } else {
        // Only the date of the sale's moment counts: up to the end of the last day, written so
        // that the index on the moment serves.
        onde << QStringLiteral("A.CM_DAT_VND >= :DATAINI AND A.CM_DAT_VND < :DATAFIM");
        parametros.insert(QStringLiteral("DATAINI"), QDateTime(Periodo.De, QTime(0, 0)));
        parametros.insert(QStringLiteral("DATAFIM"), QDateTime(Periodo.Ate.addDays(1), QTime(0, 0)));
    }
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
        .arg(campos.join(QStringLiteral(", ")), os ? QStringLiteral("TAB_CAD_OS") : QStringLiteral("TAB_VND_BAL A"),
             onde.join(QStringLiteral(" AND ")), m_ordem);
}

void TPesquisaDocumento::Filtra()
{
    if (Status.Ajusta())
        m_p.Mensagens().Aviso(ehOS(m_tipo) ? s("Necessário selecionar alguma opção de filtro.")
                                           : s("É necessário selecionar alguma opção de FILTRO."),
                              QStringLiteral("Aviso"));
    QVariantMap parametros;
    const QString sql = Sql(parametros);
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw TErroBanco(q.lastError());
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        q.bindValue(QLatin1Char(':') + it.key(), it.value());
    Executa(q);
    m_modelo->setQuery(std::move(q));
    const QStringList titulos = Titulos();
    for (int i = 0; i < titulos.size(); ++i)
        m_modelo->setHeaderData(i, Qt::Horizontal, titulos.at(i));
}

int TPesquisaDocumento::Linhas() const
{
    return m_modelo->rowCount();
}

QVariant TPesquisaDocumento::Valor(int linha, const QString& coluna) const
{
    const int c = m_modelo->record().indexOf(coluna);
    if (c < 0 || linha < 0 || linha >= Linhas())
        return {};
    return m_modelo->index(linha, c).data(Qt::EditRole);
}

bool TPesquisaDocumento::Seleciona(int linha)
{
    if (linha < 0 || linha >= Linhas()) {
        m_p.Mensagens().Aviso(ehOS(m_tipo) ? s("Nenhuma OS selecionada na grade.") : s("Nenhuma Venda selecionada na grade."),
                              QStringLiteral("Aviso"));
        return false;
    }
    if (ehOS(m_tipo))
        m_escolha = TDocumentoEscolhido{Valor(linha, QStringLiteral("CM_COD_OS")).toInt(), Valor(linha, QStringLiteral("CM_NUM_OS")).toInt()};
    else
        m_escolha = TDocumentoEscolhido{Valor(linha, QStringLiteral("CM_COD_VND")).toInt(), Valor(linha, QStringLiteral("CM_NUM_ORC")).toInt()};
    return true;
}

QString TPesquisaDocumento::NomeCliente()
{
    if (iCodCliSel <= 1)
        return QStringLiteral("TODOS");
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = :COD"));
    q.bindValue(QStringLiteral(":COD"), iCodCliSel);
    Executa(q);
    return q.next() ? q.value(0).toString() : QString();
}
