#include "principal/AuxPesq.h"

#include "database/ErroBanco.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <functional>

namespace AuxPesq {

namespace {

// A kind's search: its tables, its condition (":T" the text, ":N" the house number, "[...]" the
// part that stands only when a number was given), its columns and how a row is described.
struct TBusca {
    const char* sTipo;
    const char* sDe;
    const char* sOnde;
    const char* sColunas;
    const char* sOrdem;
    int iCorte;
    std::function<QString(const QSqlRecord& r)> descreve;
};

QString v(const QSqlRecord& r, const char* c)
{
    return r.value(QString::fromLatin1(c)).toString();
}

// "(99)9999-9999", as the phone mask shows it; other texts as they are.
QString telefone(const QString& t)
{
    const QString d = t.trimmed();
    if (d.size() == 10)
        return QLatin1Char('(') + d.left(2) + QLatin1Char(')') + d.mid(2, 4) + QLatin1Char('-') + d.mid(6);
    if (d.size() == 11)
        return QLatin1Char('(') + d.left(2) + QLatin1Char(')') + d.mid(2, 5) + QLatin1Char('-') + d.mid(7);
    return d;
}

QString veiculo(const QSqlRecord& r)
{
    return v(r, "MODELO") + QStringLiteral(" - placa: ") + v(r, "CM_PLC_VEC");
}

QString ordem(const QSqlRecord& r)
{
    return QStringLiteral("NRº: ") + v(r, "NUMERO") + QStringLiteral(" - cliente: ") + v(r, "CM_NOM_CLI")
           + QStringLiteral(" - veículo: ") + v(r, "CM_VEC") + QStringLiteral(" - placa: ") + v(r, "CM_PLC_VEC");
}

const char* const kVeiculos = "TAB_CTR_CLI_VEC V JOIN TAB_CAD_CLI C ON C.CM_COD_CLI = V.CM_COD_CLI"
                              " LEFT JOIN TAB_MODELO_VEICULO M ON M.CM_COD_MODELO = V.CM_COD_MODELO";
const char* const kColVeiculos = "V.CM_COD_CLI CODIGO, V.CM_COD_CTR NUMERO, M.CM_MODELO MODELO, V.CM_PLC_VEC, C.CM_RAZ_SOC";
const char* const kColOrdens = "O.CM_COD_OS CODIGO, O.CM_NUM_OS NUMERO, O.CM_NOM_CLI, O.CM_VEC, O.CM_PLC_VEC, O.CM_DAT_ENT";
#define ORDENS_ONDE                                                                                                    \
    " AND O.CM_NUM_OS IS NOT NULL AND (O.CM_NAO_APR IS NULL OR O.CM_NAO_APR <> 'True') AND (POSITION(:T IN"            \
    " UPPER(O.CM_NOM_CLI)) > 0 OR POSITION(:T IN CAST(O.CM_NUM_OS AS VARCHAR(20))) > 0 OR POSITION(:T IN"              \
    " UPPER(O.CM_PLC_VEC)) > 0)"

const QList<TBusca>& buscas()
{
    static const QList<TBusca> b = {
        {"CLI", "TAB_CAD_CLI C",
         "C.CM_COD_CLI <> 1 AND (POSITION(:T IN UPPER(C.CM_RAZ_SOC)) > 0 OR POSITION(:T IN UPPER(C.CM_FAN_TAS)) > 0"
         " OR POSITION(:T IN UPPER(C.CM_CNPJ_CLI)) > 0 OR (POSITION(:T IN UPPER(C.CM_END_CLI)) > 0"
         "[ AND POSITION(:N IN UPPER(C.CM_NUM_END)) > 0]) OR POSITION(:T IN UPPER(C.CM_CEP_CLI)) > 0)",
         "C.CM_COD_CLI CODIGO, C.CM_COD_CLI NUMERO, C.CM_RAZ_SOC, C.CM_FAN_TAS, C.CM_CNPJ_CLI, C.CM_CID_CLI", "C.CM_RAZ_SOC",
         400,
         [](const QSqlRecord& r) {
             return v(r, "CM_RAZ_SOC") + QStringLiteral(" - ") + v(r, "CM_FAN_TAS") + QStringLiteral(" - cpf/cnpj: ")
                    + v(r, "CM_CNPJ_CLI") + QStringLiteral(" - cidade: ") + v(r, "CM_CID_CLI");
         }},
        {"PLC", kVeiculos, "POSITION(:T IN V.CM_PLC_VEC) > 0", kColVeiculos, nullptr, 300, veiculo},
        {"OS", "TAB_CAD_OS O", "O.CM_TIP = 'OS'" ORDENS_ONDE, kColOrdens, nullptr, 200, ordem},
        {"OCC", "TAB_CAD_OS O", "O.CM_TIP = 'OC' AND O.CM_TIP_ORC = 'CLI'" ORDENS_ONDE, kColOrdens, nullptr, 200, ordem},
        {"OCA", "TAB_CAD_OS O", "O.CM_TIP = 'OC' AND O.CM_TIP_ORC = 'AVU'" ORDENS_ONDE, kColOrdens, nullptr, 200, ordem},
        {"NFT", kVeiculos, "POSITION(:T IN UPPER(V.CM_FRO_TA)) > 0", kColVeiculos, nullptr, 200,
         [](const QSqlRecord& r) { return veiculo(r) + QStringLiteral(" - cliente:") + v(r, "CM_RAZ_SOC"); }},
        {"CHA", kVeiculos, "POSITION(:T IN UPPER(V.CM_CHA_VEC)) > 0", kColVeiculos, nullptr, 200,
         [](const QSqlRecord& r) { return veiculo(r) + QStringLiteral(" - cliente:") + v(r, "CM_RAZ_SOC"); }},
        {"FOR", "TAB_CAD_FOR F", "POSITION(:T IN UPPER(F.CM_RAZ_SOC)) > 0 OR POSITION(:T IN UPPER(F.CM_FAN_TAS)) > 0",
         "F.CM_COD_FOR CODIGO, F.CM_COD_FOR NUMERO, F.CM_RAZ_SOC, F.CM_FAN_TAS, F.CM_CID_FOR", nullptr, 200,
         [](const QSqlRecord& r) {
             return v(r, "CM_RAZ_SOC") + QStringLiteral(" - ") + v(r, "CM_FAN_TAS") + QStringLiteral(" - cidade:")
                    + v(r, "CM_CID_FOR");
         }},
        {"PROD", "TAB_CAD_PROD P",
         "POSITION(:T IN UPPER(P.CM_DES_PROD)) > 0 OR POSITION(:T IN UPPER(P.CM_COD_ORG)) > 0 OR POSITION(:T IN"
         " UPPER(P.CM_COD_AUT)) > 0 OR POSITION(:T IN UPPER(P.CM_COD_FOR)) > 0 OR POSITION(:T IN UPPER(P.CM_COD_BAR)) > 0",
         "P.CM_COD_EST CODIGO, P.CM_COD_EST NUMERO, P.CM_DES_PROD, P.CM_COD_FOR, P.CM_COD_AUT, P.CM_COD_FAB", nullptr, 200,
         [](const QSqlRecord& r) {
             return v(r, "CM_DES_PROD") + QStringLiteral(" - cod. fab: ") + v(r, "CM_COD_FOR")
                    + QStringLiteral(" - cod. loja: ") + v(r, "CM_COD_AUT");
         }},
        {"TCLI", "TAB_CAD_CLI C",
         "POSITION(:T IN C.CM_TEL1_CLI) > 0 OR POSITION(:T IN C.CM_TEL2_CLI) > 0 OR POSITION(:T IN C.CM_TC1_CLI) > 0"
         " OR POSITION(:T IN C.CM_TC2_CLI) > 0 OR POSITION(:T IN C.CM_TCM_CLI) > 0 OR POSITION(:T IN C.CM_FAX_CLI) > 0"
         " OR POSITION(:T IN C.CM_RAD_CLI) > 0",
         "C.CM_COD_CLI CODIGO, C.CM_COD_CLI NUMERO, C.CM_RAZ_SOC, C.CM_TEL1_CLI, C.CM_TEL2_CLI, C.CM_TC1_CLI, C.CM_TC2_CLI,"
         " C.CM_TCM_CLI",
         nullptr, 200,
         [](const QSqlRecord& r) {
             return v(r, "CM_RAZ_SOC") + QStringLiteral(" - tel resid 1: ") + telefone(v(r, "CM_TEL1_CLI"))
                    + QStringLiteral(" - tel resid 2: ") + telefone(v(r, "CM_TEL2_CLI")) + QStringLiteral(" - cel 1: ")
                    + telefone(v(r, "CM_TC1_CLI")) + QStringLiteral(" - cel 2:") + telefone(v(r, "CM_TC2_CLI"));
         }},
        {"TFOR", "TAB_CAD_FOR F",
         "POSITION(:T IN F.CM_TEL1_FOR) > 0 OR POSITION(:T IN F.CM_TEL2_FOR) > 0 OR POSITION(:T IN F.CM_FAX_FOR) > 0",
         "F.CM_COD_FOR CODIGO, F.CM_COD_FOR NUMERO, F.CM_RAZ_SOC, F.CM_TEL1_FOR, F.CM_TEL2_FOR, F.CM_FAX_FOR", nullptr, 200,
         [](const QSqlRecord& r) {
             return v(r, "CM_RAZ_SOC") + QStringLiteral(" - tel 1: ") + telefone(v(r, "CM_TEL1_FOR"))
                    + QStringLiteral(" - tel 2: ") + telefone(v(r, "CM_TEL2_FOR")) + QStringLiteral(" - fax:")
                    + telefone(v(r, "CM_FAX_FOR"));
         }},
        {"ECLI", "TAB_CAD_CLI C", "POSITION(:T IN C.CM_END_CLI) > 0[ AND POSITION(:N IN C.CM_NUM_END) > 0]",
         "C.CM_COD_CLI CODIGO, C.CM_COD_CLI NUMERO, C.CM_RAZ_SOC, C.CM_END_CLI, C.CM_NUM_END", nullptr, 200,
         [](const QSqlRecord& r) {
             return v(r, "CM_RAZ_SOC") + QStringLiteral(" - end: ") + v(r, "CM_END_CLI") + QStringLiteral(", ")
                    + v(r, "CM_NUM_END");
         }},
        {"EFOR", "TAB_CAD_FOR F", "POSITION(:T IN F.CM_END_FOR) > 0[ AND POSITION(:N IN F.CM_NUM_END) > 0]",
         "F.CM_COD_FOR CODIGO, F.CM_COD_FOR NUMERO, F.CM_RAZ_SOC, F.CM_END_FOR, F.CM_NUM_END", nullptr, 200,
         [](const QSqlRecord& r) {
             return v(r, "CM_RAZ_SOC") + QStringLiteral(" - end: ") + v(r, "CM_END_FOR") + QStringLiteral(", ")
                    + v(r, "CM_NUM_END");
         }},
    };
    return b;
}

#undef ORDENS_ONDE

const TBusca* busca(const QString& sTipo)
{
    for (const TBusca& b : buscas())
        if (QLatin1String(b.sTipo) == sTipo)
            return &b;
    return nullptr;
}

// The statement of the kind with its values in order: ":T" and ":N" become typed parameters,
// the "[...]" part stays only with a number.
QSqlQuery prepara(const QSqlDatabase& db, const TBusca& b, const TTermo& t, bool bConta)
{
    QString onde = QString::fromLatin1(b.sOnde);
    const int abre = onde.indexOf(QLatin1Char('['));
    if (abre >= 0) {
        const int fecha = onde.indexOf(QLatin1Char(']'), abre);
        onde = t.sNumero.isEmpty() ? onde.left(abre) + onde.mid(fecha + 1)
                                   : onde.left(abre) + onde.mid(abre + 1, fecha - abre - 1) + onde.mid(fecha + 1);
    }
    QVariantList valores;
    QString sql;
    for (int i = 0; i < onde.size(); ++i) {
        if (onde[i] == QLatin1Char(':') && i + 1 < onde.size() && (onde[i + 1] == QLatin1Char('T') || onde[i + 1] == QLatin1Char('N'))) {
            valores << (onde[i + 1] == QLatin1Char('T') ? t.sTexto : t.sNumero);
            sql += QStringLiteral("CAST(? AS VARCHAR(200))");
            ++i;
        } else {
            sql += onde[i];
        }
    }
    const QString texto = bConta ? QStringLiteral("SELECT COUNT(*) TOTAL FROM %1 WHERE %2").arg(QLatin1String(b.sDe), sql)
                                 : QStringLiteral("SELECT %1 FROM %2 WHERE %3%4")
                                       .arg(QLatin1String(b.sColunas), QLatin1String(b.sDe), sql,
                                            b.sOrdem ? QStringLiteral(" ORDER BY ") + QLatin1String(b.sOrdem) : QString());
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(texto))
        throw TErroBanco(q.lastError());
    for (const QVariant& x : valores)
        q.addBindValue(x);
    if (!q.exec())
        throw TErroBanco(q.lastError());
    return q;
}

} // namespace

TTermo Separa(const QString& sDigitado)
{
    const int mais = sDigitado.indexOf(QLatin1Char('+'));
    if (mais < 0)
        return {sDigitado, {}};
    return {sDigitado.left(mais), sDigitado.mid(mais + 1).trimmed()};
}

QString Recusa(const QString& sDigitado)
{
    if (sDigitado.trimmed().isEmpty())
        return QStringLiteral("Digite o texto a ser pesquisado");
    if (sDigitado.trimmed().size() < 2)
        return QStringLiteral("Utilize no mínimo dois caracteres para pesquisa.");
    return {};
}

QList<TTipo> CarregaPesq(const QSqlDatabase& db, const QString& sDigitado)
{
    const TTermo t = Separa(sDigitado);
    QSqlQuery tipos(db);
    if (!tipos.exec(QStringLiteral("SELECT CM_COD_AUX_PESQ, CM_DES_CRI, CM_TIPO FROM TAB_AUX_PESQ ORDER BY CM_COD_AUX_PESQ")))
        throw TErroBanco(tipos.lastError());
    QList<TTipo> r;
    while (tipos.next()) {
        TTipo k{tipos.value(0).toInt(), tipos.value(1).toString(), tipos.value(2).toString().trimmed(), 0};
        if (const TBusca* b = busca(k.sTipo)) {
            QSqlQuery conta = prepara(db, *b, t, true);
            k.iQtd = conta.next() ? conta.value(0).toInt() : 0;
        }
        r << k;
    }
    return r;
}

QList<TLinha> Linhas(const QSqlDatabase& db, const QString& sTipo, const QString& sDigitado)
{
    QList<TLinha> r;
    const TBusca* b = busca(sTipo.trimmed());
    if (!b)
        return r;
    QSqlQuery q = prepara(db, *b, Separa(sDigitado), false);
    while (q.next()) {
        const QSqlRecord rec = q.record();
        r << TLinha{rec.value(QStringLiteral("CODIGO")).toInt(), rec.value(QStringLiteral("NUMERO")).toInt(),
                    b->descreve(rec).left(b->iCorte)};
    }
    return r;
}

QList<TLinha> Veiculos(const QSqlDatabase& db, int iCodCli)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT V.CM_COD_CLI CODIGO, V.CM_COD_CTR NUMERO, M.CM_MODELO MODELO, V.CM_PLC_VEC FROM"
                             " TAB_CTR_CLI_VEC V LEFT JOIN TAB_MODELO_VEICULO M ON M.CM_COD_MODELO = V.CM_COD_MODELO"
                             " WHERE V.CM_COD_CLI = ? ORDER BY V.CM_COD_CTR"));
    q.addBindValue(iCodCli);
    if (!q.exec())
        throw TErroBanco(q.lastError());
    QList<TLinha> r;
    while (q.next())
        r << TLinha{q.value(0).toInt(), q.value(1).toInt(), veiculo(q.record()).left(200)};
    return r;
}

QString Abertura(const QString& sTipo)
{
    const QString t = sTipo.trimmed();
    if (t == QLatin1String("CLI") || t == QLatin1String("PLC") || t == QLatin1String("NFT") || t == QLatin1String("CHA")
        || t == QLatin1String("ECLI") || t == QLatin1String("TCLI"))
        return QStringLiteral("CLI");
    if (t == QLatin1String("FOR") || t == QLatin1String("EFOR") || t == QLatin1String("TFOR"))
        return QStringLiteral("FOR");
    if (t == QLatin1String("OCC") || t == QLatin1String("OCA"))
        return QStringLiteral("OC");
    return t;
}

} // namespace AuxPesq
