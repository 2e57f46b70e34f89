/*
 * Turns the customer search filter into SQL, runs it into a Qt model and remembers it in m_atual,
 * so the PDF and the e-mail attachment repeat the list on screen. Fazbusca is the main path:
 * MontaConsulta builds text and parameters, AbreNoModelo opens them, and a search that finds
 * nothing falls back to ListaTodos. SalvaPDF and GeraPDFEmail therefore need a search or a full
 * listing to have run first. The customer queries share the columns of Colunas, whose names the
 * grid and the mailing look up. AbreVeiculos fills a separate model and leaves m_atual alone.
 */
#include "customers/BuscaCliente.h"

#include "customers/FrmDMImpRelatCli.h"
#include "database/ErroBanco.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "context/TextoArquivos.h"

#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>

namespace {

// The list's columns: the grid's in its order, then what the print and the mailing read.
const QString kEndereco = QStringLiteral(
    "COALESCE(C.CM_END_CLI, '') || CASE WHEN TRIM(COALESCE(C.CM_NUM_END, '')) <> '' "
    "THEN ', ' || C.CM_NUM_END ELSE '' END AS \"End\"");
const QString kExtras = QStringLiteral(
    ", C.CM_MAIL2_CLI, C.CM_IE_CLI, C.CM_END_CLI, C.CM_NUM_END, C.CM_COM_PLE, C.CM_BAI_CLI, C.CM_CEP_CLI, "
    "C.CM_TEL2_CLI, C.CM_TC2_CLI, C.CM_SIT_CLI, C.CM_DAT_NAS, C.CM_ATI_VO, C.CM_COD_GRP");

// The customer's last service order, whatever the period.
QString UltimaOS(const char* coluna, const char* apelido)
{
    // "Last" means the highest CM_COD_OS, not the latest date. Each column is its own subquery
    // with the same MAX, so date, number and vehicle come from one order. The quoted alias keeps
    // its mixed case, which ColunasGrade relies on for "NumOS".
    return QStringLiteral("(SELECT O.%1 FROM TAB_CAD_OS O WHERE O.CM_COD_OS = (SELECT MAX(O2.CM_COD_OS) FROM "
                          "TAB_CAD_OS O2 WHERE O2.CM_COD_CLI = C.CM_COD_CLI AND O2.CM_TIP = 'OS')) AS \"%2\"")
        .arg(QLatin1String(coluna), QLatin1String(apelido));
}

QString Colunas(bool bUltimasOS, bool bGrupos)
{
    // The column "grupo" exists in every variant, as a null where groups are not read, so code
    // that looks it up by name needs no special case. Customers with group code 0 or less also get
    // null.
    const QString grupo = !bUltimasOS && bGrupos
                              ? QStringLiteral("(SELECT G.CM_DES_GRP FROM TAB_CAD_GRP G WHERE G.CM_COD_GRP = C.CM_COD_GRP "
                                               "AND C.CM_COD_GRP > 0) AS \"grupo\"")
                              : QStringLiteral("CAST(NULL AS VARCHAR(100)) AS \"grupo\"");
    QString s = QStringLiteral("C.CM_COD_CLI, C.CM_RAZ_SOC, C.CM_FAN_TAS, ") + grupo;
    if (bUltimasOS)
        s += QStringLiteral(", ") + UltimaOS("CM_DAT_ENT", "OS") + QStringLiteral(", ") + UltimaOS("CM_NUM_OS", "NumOS")
             + QStringLiteral(", ") + UltimaOS("CM_VEC", "Veiculo");
    // The text has neither SELECT nor a trailing comma, as callers put SELECT before it and may
    // append columns: the vehicle search adds MODELO and PLACA.
    s += QStringLiteral(", C.CM_CNPJ_CLI, C.CM_TEL1_CLI, C.CM_TC1_CLI, C.CM_TCM_CLI, C.CM_RAD_CLI, C.CM_MAIL_CLI, ")
         + kEndereco + QStringLiteral(", C.CM_UF_CLI, C.CM_CID_CLI") + kExtras;
    return s;
}

// The position in this list is the iOrdena number, so inserting or moving a name changes what
// existing numbers mean. Position 1, CM_RAZ_SOC, is the fallback in both directions.
const char* const kOrdens[] = {"CM_COD_CLI", "CM_RAZ_SOC", "CM_FAN_TAS", "CM_CNPJ_CLI", "CM_END_CLI",
                               "CM_TEL1_CLI", "CM_TC1_CLI", "CM_TCM_CLI", "CM_RAD_CLI", "CM_MAIL_CLI"};

// The text starts with AND, so it must follow an existing WHERE. The flag is compared as the words
// 'True' and 'False'; asking for both kinds gives an empty text.
QString CondicaoStatus(TBuscaCliente::TStatus status)
{
    switch (status) {
    case TBuscaCliente::TStatus::Ativos:
        // An empty flag counts as active, as a missing one does.
        return QStringLiteral(" AND (C.CM_ATI_VO = 'True' OR C.CM_ATI_VO IS NULL OR C.CM_ATI_VO = '')");
    case TBuscaCliente::TStatus::Inativos:
        return QStringLiteral(" AND C.CM_ATI_VO = 'False'");
    case TBuscaCliente::TStatus::AtivosEInativos:
        break;
    }
    return {};
}

void Prepara(QSqlQuery& q, const TBuscaCliente::TConsulta& c)
{
    if (!q.prepare(c.sql))
        throw TErroBanco(q.lastError());
    // The keys in TConsulta already include the colon, as in ":DE".
    for (auto it = c.parametros.begin(); it != c.parametros.end(); ++it)
        q.bindValue(it.key(), it.value());
    Executa(q);
}

void AbreNoModelo(QSqlDatabase db, const TBuscaCliente::TConsulta& c, QSqlQueryModel& modelo)
{
    QSqlQuery q(db);
    Prepara(q, c);
    // The query has already run, so a refusal throws before the model is touched and the former
    // list stays. The model then takes the query over.
    modelo.setQuery(std::move(q));
    // The model may load rows in blocks; reading to the end makes rowCount() the true total, which
    // Fazbusca tests and the grid shows.
    while (modelo.canFetchMore())
        modelo.fetchMore();
}

} // namespace

QString TBuscaCliente::Padrao(TModo modo, const QString& sTexto)
{
    // "SIL" becomes "SIL%", "%SIL" or "%SIL%". An empty text would give a pattern that matches any
    // non-null value, so MontaConsulta tests for empty fields first.
    switch (modo) {
    case TModo::ComecaCom:
        return sTexto + QLatin1Char('%');
    case TModo::TerminaCom:
        return QLatin1Char('%') + sTexto;
    case TModo::Tem:
        break;
    }
    return QLatin1Char('%') + sTexto + QLatin1Char('%');
}

int TBuscaCliente::OrdemDoCampo(const QString& sCampo)
{
    for (int i = 0; i < int(std::size(kOrdens)); ++i)
        if (sCampo.compare(QLatin1String(kOrdens[i]), Qt::CaseInsensitive) == 0)
            return i;
    // A column outside the list, such as "grupo", sorts by CM_RAZ_SOC.
    return 1;
}

QString TBuscaCliente::CampoDaOrdem(int iOrdena)
{
    // The valid range is 0 to 9; -1 or 10 gives CM_RAZ_SOC. Since the result always comes from the
    // list, it can be joined into ORDER BY, where a name cannot be bound.
    return QLatin1String(kOrdens[iOrdena >= 0 && iOrdena < int(std::size(kOrdens)) ? iOrdena : 1]);
}

QList<TBuscaCliente::TColunaGrade> TBuscaCliente::ColunasGrade(bool bUltimasOS)
{
    // The first text of each pair must match a column or alias of Colunas for the same flag, and
    // the three order columns sit at the same place in both.
    QList<TColunaGrade> c = {{QStringLiteral("CM_COD_CLI"), QStringLiteral("Código")},
                             {QStringLiteral("CM_RAZ_SOC"), QStringLiteral("Cliente")},
                             {QStringLiteral("CM_FAN_TAS"), QStringLiteral("Fantasia")},
                             {QStringLiteral("grupo"), QStringLiteral("Grupo")}};
    if (bUltimasOS)
        c += {{QStringLiteral("OS"), QStringLiteral("Entrada")},
              {QStringLiteral("NumOS"), QStringLiteral("Nº")},
              {QStringLiteral("Veiculo"), QStringLiteral("Veículo")}};
    c += {{QStringLiteral("CM_CNPJ_CLI"), QStringLiteral("CNPJ/CPF")},
          {QStringLiteral("CM_TEL1_CLI"), QStringLiteral("Tel. 1")},
          {QStringLiteral("CM_TC1_CLI"), QStringLiteral("Celular 1")},
          {QStringLiteral("CM_TCM_CLI"), QStringLiteral("Comercial")},
          {QStringLiteral("CM_RAD_CLI"), QStringLiteral("Rádio")},
          {QStringLiteral("CM_MAIL_CLI"), QStringLiteral("E-mail")},
          {QStringLiteral("End"), QStringLiteral("Endereço")},
          {QStringLiteral("CM_UF_CLI"), QStringLiteral("UF")},
          {QStringLiteral("CM_CID_CLI"), QStringLiteral("Município")}};
    return c;
}

bool TBuscaCliente::TemOrdensDeServico()
{
    // MontaConsulta names TAB_CAD_OS without testing for it, so this has to be asked before
    // bUltimasOS is set.
    return m_p.TemTabela(QStringLiteral("TAB_CAD_OS"));
}

TBuscaCliente::TConsulta TBuscaCliente::TodosOsClientes()
{
    // Has no WHERE and no ORDER BY: unlike a search, it also lists code 1 and below and customers
    // of any status.
    return {QStringLiteral("SELECT ") + Colunas(false, false) + QStringLiteral(" FROM TAB_CAD_CLI C"), {}};
}

TBuscaCliente::TConsulta TBuscaCliente::MontaConsulta(const TFiltro& f, bool* bCodigoInvalido) const
{
    if (bCodigoInvalido)
        *bCodigoInvalido = false;
    // The group table may be absent from a database, and naming it in the SQL would then make the
    // whole query fail.
    const bool grupos = m_p.TemTabela(QStringLiteral("TAB_CAD_GRP"));
    const QString ordem = QStringLiteral(" ORDER BY C.") + CampoDaOrdem(f.iOrdena);
    TConsulta c;

    if (f.bUltimasOS) {
        // In this mode the search kind, its text and the group are ignored; status, period and
        // vehicle text decide.
        c.sql = QStringLiteral("SELECT ") + Colunas(true, false) + QStringLiteral(" FROM TAB_CAD_CLI C WHERE C.CM_COD_CLI > 1")
                + CondicaoStatus(f.status);
        const QString vec = f.sFiltraVec.trimmed();
        QString os;
        if (!f.bSemPeriodo) {
            os = QStringLiteral(" AND O.CM_DAT_ENT BETWEEN :DE AND :ATE");
            c.parametros.insert(QStringLiteral(":DE"), f.de);
            c.parametros.insert(QStringLiteral(":ATE"), f.ate);
        }
        if (!vec.isEmpty()) {
            os += QStringLiteral(" AND UPPER(O.CM_VEC) LIKE :VEC");
            c.parametros.insert(QStringLiteral(":VEC"), QLatin1Char('%') + vec.toUpper() + QLatin1Char('%'));
        }
        // The conditions sit inside EXISTS, so a customer with three matching orders appears once.
        // With neither period nor vehicle the clause is left out and customers without orders are
        // listed too. The period picks customers, not the order shown: with orders in January and
        // March, a January search lists the customer with March's data.
        if (!os.isEmpty())
            c.sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM TAB_CAD_OS O WHERE O.CM_COD_CLI = C.CM_COD_CLI "
                                    "AND O.CM_TIP = 'OS'") + os + QLatin1Char(')');
        c.sql += ordem;
        return c;
    }

    const QString base = QStringLiteral("SELECT ") + Colunas(false, grupos);
    c.sql = base + QStringLiteral(" FROM TAB_CAD_CLI C WHERE C.CM_COD_CLI > 1") + CondicaoStatus(f.status);
    // The "all" label and a blank group add no condition, and neither does a name found in no
    // group row.
    if (grupos && !f.sGrupo.trimmed().isEmpty() && f.sGrupo != RotuloTodos()) {
        QSqlQuery g(m_p.DBAUTO());
        g.prepare(QStringLiteral("SELECT CM_COD_GRP FROM TAB_CAD_GRP WHERE CM_DES_GRP = :DES"));
        g.bindValue(QStringLiteral(":DES"), f.sGrupo);
        Executa(g);
        if (g.next()) {
            c.sql += QStringLiteral(" AND C.CM_COD_GRP = :GRUPO");
            c.parametros.insert(QStringLiteral(":GRUPO"), g.value(0));
        }
    }
    switch (f.tipo) {
    case TTipoBusca::Codigo: {
        const QString t = f.sCod.trimmed();
        // Returns before the ordering is added, as the empty name and vehicle cases do; status and
        // group still apply.
        if (t.isEmpty())
            return c;
        bool ok = false;
        const qlonglong codigo = t.toLongLong(&ok);
        if (!ok) {
            if (bCodigoInvalido)
                *bCodigoInvalido = true;
            // For "12a" the query returned is empty, so the caller must look at the flag before
            // opening it.
            return {};
        }
        c.sql += QStringLiteral(" AND C.CM_COD_CLI = :CODIGO");
        c.parametros.insert(QStringLiteral(":CODIGO"), codigo);
        break;
    }
    case TTipoBusca::Nome: {
        if (f.sNome.trimmed().isEmpty())
            return c;
        c.sql += QStringLiteral(" AND (UPPER(C.CM_RAZ_SOC) LIKE :NOME1 OR UPPER(C.CM_FAN_TAS) LIKE :NOME2 "
                                "OR UPPER(C.CM_CNPJ_CLI) LIKE :NOME3)");
        // One upper-cased pattern serves the three columns. The CNPJ/CPF matches as its column
        // stores it, punctuation included.
        const QString p = Padrao(f.modo, f.sNome.toUpper());
        c.parametros.insert(QStringLiteral(":NOME1"), p);
        c.parametros.insert(QStringLiteral(":NOME2"), p);
        c.parametros.insert(QStringLiteral(":NOME3"), p);
        break;
    }
    case TTipoBusca::Placa: {
        if (f.sPlaca.trimmed().isEmpty())
            break;
        // Every customer's vehicles: status and group play no part here.
        c.sql = base + QStringLiteral(" FROM TAB_CAD_CLI C JOIN TAB_CTR_CLI_VEC V ON V.CM_COD_CLI = C.CM_COD_CLI "
                                      "WHERE UPPER(V.CM_PLC_VEC) LIKE :PLACA");
        // Assigning the whole map also drops :GRUPO, whose placeholder went away with the replaced
        // SQL. The join gives a row per vehicle, so a customer with two matching plates appears
        // twice.
        c.parametros = {{QStringLiteral(":PLACA"), Padrao(f.modo, f.sPlaca.toUpper())}};
        break;
    }
    case TTipoBusca::Veiculo: {
        if (f.sVec.trimmed().isEmpty())
            return c;
        // Replaces the earlier SQL as the plate search does, so status and group do not count here
        // either. The inner join on the model table finds only vehicles linked to a model by code;
        // a name typed on the vehicle itself is not searched.
        c.sql = base + QStringLiteral(", M.CM_MODELO AS MODELO, V.CM_PLC_VEC AS PLACA FROM TAB_CAD_CLI C "
                                      "JOIN TAB_CTR_CLI_VEC V ON V.CM_COD_CLI = C.CM_COD_CLI "
                                      "JOIN TAB_MODELO_VEICULO M ON M.CM_COD_MODELO = V.CM_COD_MODELO "
                                      "WHERE UPPER(M.CM_MODELO) LIKE :MODELO");
        c.parametros = {{QStringLiteral(":MODELO"), Padrao(f.modo, f.sVec.toUpper())}};
        break;
    }
    }
    c.sql += ordem;
    return c;
}

TBuscaCliente::TResultadoBusca TBuscaCliente::Fazbusca(const TFiltro& f, QSqlQueryModel& lista)
{
    bool invalido = false;
    TConsulta c = MontaConsulta(f, &invalido);
    if (invalido) {
        m_p.Mensagens().Aviso(QStringLiteral("Digite apenas numeros."), QStringLiteral("Aviso"));
        // List and remembered query are emptied together, so a later PDF cannot show the list that
        // was on screen before.
        lista.clear();
        m_atual = {};
        return TResultadoBusca::CodigoInvalido;
    }
    AbreNoModelo(m_p.DBAUTO(), c, lista);
    // Stored after the opening succeeded: if it throws, m_atual still describes the former list.
    m_atual = c;
    // An empty field of the current kind lists without the not-found rule (the plate's alone
    // keeps it, its search having gone on to the ordering).
    const bool vazio = (f.tipo == TTipoBusca::Codigo && f.sCod.trimmed().isEmpty())
                       || (f.tipo == TTipoBusca::Nome && f.sNome.trimmed().isEmpty())
                       || (f.tipo == TTipoBusca::Veiculo && f.sVec.trimmed().isEmpty());
    if (f.bUltimasOS || vazio || lista.rowCount() > 0)
        return TResultadoBusca::Listado;

    // Indexed by the number of f.tipo, so the order here must follow that of TTipoBusca.
    static const QString kMensagens[] = {QStringLiteral("Esse código não foi encontrado"),
                                         QStringLiteral("Esse nome/fantasia/CPF/CNPJ não foi encontrado"),
                                         QStringLiteral("Essa placa não foi encontrada."),
                                         QStringLiteral("Esse veículo não foi encontrado.")};
    m_p.Mensagens().Aviso(kMensagens[int(f.tipo)], QStringLiteral("Aviso"));
    // The full list replaces the empty one and also becomes m_atual, so a PDF made now holds all
    // customers, not the failed search.
    ListaTodos(lista);
    return TResultadoBusca::NaoEncontrado;
}

void TBuscaCliente::ListaTodos(QSqlQueryModel& lista)
{
    m_atual = TodosOsClientes();
    AbreNoModelo(m_p.DBAUTO(), m_atual, lista);
}

void TBuscaCliente::AbreVeiculos(int iCodCli, QSqlQueryModel& veiculos)
{
    // Names from the linked tables win, and the text kept on the vehicle fills in where there is
    // no link. The left joins keep vehicles whose codes are missing or match nothing.
    const TConsulta c{
        QStringLiteral(
            "SELECT V.CM_COD_CTR, COALESCE(M.CM_MODELO, V.CM_MODELO) AS CM_MODELO, "
            "COALESCE(VS.CM_VERSAO, V.CM_VERSAO) AS CM_VERSAO, COALESCE(MT.CM_MONTADORA, V.CM_MONTADORA) AS CM_MONTADORA, "
            "V.CM_PLC_VEC, V.CM_ANO_FAB, V.CM_ANO_MODELO, V.CM_FRO_TA, MO.CM_MOTOR, CO.CM_COR, CB.CM_COMBUSTIVEL, "
            "TR.CM_TRANSMISSAO, V.CM_CHA_VEC, V.CM_RENAVAM, V.CM_COD_CLI "
            "FROM TAB_CTR_CLI_VEC V "
            "LEFT JOIN TAB_MODELO_VEICULO M ON M.CM_COD_MODELO = V.CM_COD_MODELO "
            "LEFT JOIN TAB_VERSAO_VEICULO VS ON VS.CM_COD_VERSAO = V.CM_COD_VERSAO "
            "LEFT JOIN TAB_MONTADORA MT ON MT.CM_COD_MONTADORA = V.CM_COD_MONTADORA "
            "LEFT JOIN TAB_CAD_MOTOR MO ON MO.CM_COD_MOTOR = V.CM_COD_MOTOR "
            "LEFT JOIN TAB_CAD_COR CO ON CO.CM_COD_COR = V.CM_COD_COR "
            "LEFT JOIN TAB_CAD_COMBUSTIVEL CB ON CB.CM_COD_COMBUSTIVEL = V.CM_COD_COMBUSTIVEL "
            "LEFT JOIN TAB_CAD_TRANSMISSAO TR ON TR.CM_COD_TRANSMISSAO = V.CM_COD_TRANSMISSAO "
            "WHERE V.CM_COD_CLI = :CLI ORDER BY V.CM_COD_CTR"),
        {{QStringLiteral(":CLI"), iCodCli}}};
    AbreNoModelo(m_p.DBAUTO(), c, veiculos);
}

QStringList TBuscaCliente::Grupos()
{
    // The label comes first even without a group table, and MontaConsulta recognises this same
    // text as no filter.
    QStringList r{RotuloTodos()};
    if (!m_p.TemTabela(QStringLiteral("TAB_CAD_GRP")))
        return r;
    QSqlQuery q(m_p.DBAUTO());
    Executa(q, QStringLiteral("SELECT CM_DES_GRP FROM TAB_CAD_GRP ORDER BY CM_DES_GRP"));
    while (q.next())
        r << q.value(0).toString();
    return r;
}

void TBuscaCliente::PeriodoDoMes(int iMes, int iAno, QDate& de, QDate& ate)
{
    de = QDate(iAno, iMes, 1);
    // Needs de set first, as the month's length comes from it: month 2 of 2024 gives the 1st to
    // the 29th. A month such as 13 leaves both dates invalid.
    ate = QDate(iAno, iMes, de.daysInMonth());
}

QStringList TBuscaCliente::EmailsDaLista(QSqlQueryModel& lista)
{
    while (lista.canFetchMore())
        lista.fetchMore();
    const QSqlRecord r = lista.record();
    // The columns are found by name; a list without one gives -1, and its addresses then count as
    // empty.
    const int c1 = r.indexOf(QStringLiteral("CM_MAIL_CLI"));
    const int c2 = r.indexOf(QStringLiteral("CM_MAIL2_CLI"));
    QStringList emails;
    for (int i = 0; i < lista.rowCount(); ++i) {
        const QString m1 = c1 >= 0 ? lista.index(i, c1).data().toString() : QString();
        const QString m2 = c2 >= 0 ? lista.index(i, c2).data().toString() : QString();
        // A row gives at most one address: the second is tried only when the first has no "@", and
        // a row with neither is skipped. Repeated addresses stay in the list.
        if (m1.contains(QLatin1Char('@')))
            emails << m1.trimmed();
        else if (m2.contains(QLatin1Char('@')))
            emails << m2.trimmed();
    }
    return emails;
}

bool TBuscaCliente::SalvaPDF(const QString& sCaminho)
{
    TFrmDMImpRelatCli imp(m_p);
    // The query is run again, so the PDF shows the data as it is now. Nothing is generated when
    // the opening fails, and either failure leads to the same notice.
    const bool ok = imp.AbreQryCli(m_atual) && imp.GeraPDF(sCaminho);
    if (ok)
        m_p.Mensagens().Informacao(Texto::TextoPDFGerado(TRelatorio::CaminhoPDF(sCaminho)), QStringLiteral("Informação"));
    else
        m_p.Mensagens().Informacao(QStringLiteral("Não foi possível gerar o PDF."), QStringLiteral("Informação"));
    return ok;
}

QString TBuscaCliente::GeraPDFEmail()
{
    const QString caminho = Texto::GeraNomeArqPDF(QStringLiteral("RELAT_CLI_")) + QStringLiteral(".PDF");
    TFrmDMImpRelatCli imp(m_p);
    // Success returns the path with no notice, unlike SalvaPDF; an empty return tells the caller
    // there is nothing to attach.
    if (imp.AbreQryCli(m_atual) && imp.GeraPDF(caminho))
        return caminho;
    m_p.Mensagens().Aviso(QStringLiteral("Não foi possível gerar o PDF."), QStringLiteral("Aviso"));
    return {};
}
