#include "database/CargaTabelas.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>

namespace CargaTabelas {

const QList<TCarga>& Cargas()
{
    static const QList<TCarga> c = {
        {QStringLiteral("ibscbs.cst"), QStringLiteral(":/database/cargas/cst_ibscbs.csv"), QStringLiteral("TAB_CST_IBSCBS"),
         QStringLiteral("CM_CST"),
         {{QStringLiteral("cst"), QStringLiteral("CM_CST")}, {QStringLiteral("descricao"), QStringLiteral("CM_DES_CRI")}}},
        {QStringLiteral("ibscbs.cclasstrib"), QStringLiteral(":/database/cargas/cclasstrib.csv"),
         QStringLiteral("TAB_CCLASSTRIB"), QStringLiteral("CM_CCLASSTRIB"),
         {{QStringLiteral("cclasstrib"), QStringLiteral("CM_CCLASSTRIB")},
          {QStringLiteral("cst"), QStringLiteral("CM_CST")},
          {QStringLiteral("nome"), QStringLiteral("CM_NOME")},
          {QStringLiteral("tipo_aliquota"), QStringLiteral("CM_TIP_ALQ")},
          {QStringLiteral("p_red_ibs"), QStringLiteral("CM_RED_IBS"), TTipo::Numero},
          {QStringLiteral("p_red_cbs"), QStringLiteral("CM_RED_CBS"), TTipo::Numero},
          {QStringLiteral("vigencia_inicio"), QStringLiteral("CM_INI_VIG"), TTipo::Data},
          {QStringLiteral("vigencia_fim"), QStringLiteral("CM_FIM_VIG"), TTipo::Data},
          {QStringLiteral("ind_nfe"), QStringLiteral("CM_IND_NFE"), TTipo::Indicador},
          {QStringLiteral("ind_nfce"), QStringLiteral("CM_IND_NFCE"), TTipo::Indicador}}},
        {QStringLiteral("paises.iso3166"), QStringLiteral(":/database/cargas/paises_iso.csv"), QStringLiteral("TAB_PAIS_ISO"),
         QStringLiteral("CM_COD_ISO"),
         {{QStringLiteral("alfa2"), QStringLiteral("CM_COD_ISO")},
          {QStringLiteral("numerico"), QStringLiteral("CM_COD_NUM")},
          {QStringLiteral("nome"), QStringLiteral("CM_PAIS")}}},
    };
    return c;
}

QList<QStringList> LeCsv(const QByteArray& bytes)
{
    QString t = QString::fromUtf8(bytes);
    if (t.startsWith(QChar(0xFEFF)))
        t.remove(0, 1);
    QList<QStringList> r;
    QStringList registro;
    QString campo;
    bool aspas = false, algo = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar ch = t[i];
        if (aspas) {
            if (ch == QLatin1Char('"') && i + 1 < t.size() && t[i + 1] == QLatin1Char('"')) {
                campo += ch;
                ++i;
            } else if (ch == QLatin1Char('"'))
                aspas = false;
            else
                campo += ch;
        } else if (ch == QLatin1Char('"')) {
            aspas = true;
            algo = true;
        } else if (ch == QLatin1Char(',')) {
            registro << campo;
            campo.clear();
            algo = true;
        } else if (ch == QLatin1Char('\n') || ch == QLatin1Char('\r')) {
            if (ch == QLatin1Char('\r') && i + 1 < t.size() && t[i + 1] == QLatin1Char('\n'))
                ++i;
            if (algo || !campo.isEmpty()) {
                registro << campo;
                r << registro;
            }
            registro.clear();
            campo.clear();
            algo = false;
        } else {
            campo += ch;
            algo = true;
        }
    }
    if (algo || !campo.isEmpty()) {
        registro << campo;
        r << registro;
    }
    return r;
}

QString Hash(const QByteArray& conteudo)
{
    return QString::fromLatin1(QCryptographicHash::hash(conteudo, QCryptographicHash::Sha256).toHex());
}

namespace {

QVariant valorCarga(const QString& v, TTipo tipo)
{
    const QString t = v.trimmed();
    switch (tipo) {
    case TTipo::Numero:
        return t.isEmpty() ? QStringLiteral("0") : t;
    case TTipo::Data:
        return t.isEmpty() ? QVariant(QMetaType::fromType<QDate>()) : QVariant(QDate::fromString(t, Qt::ISODate));
    case TTipo::Indicador:
        return t.isEmpty() ? QStringLiteral("0") : t;
    case TTipo::Texto:
        break;
    }
    return v;
}

} // namespace

bool Aplica(const QSqlDatabase& db, const TCarga& c, const QByteArray& conteudo, QString& sErro)
{
    const QList<QStringList> registros = LeCsv(conteudo);
    if (registros.isEmpty()) {
        sErro = QStringLiteral("A tabela %1 do programa está vazia.").arg(c.sNome);
        return false;
    }
    const QStringList cabecalho = registros.first();
    QList<qsizetype> posicoes;
    QStringList colunas, marcas;
    for (const TColuna& k : c.colunas) {
        const qsizetype p = cabecalho.indexOf(k.sArquivo);
        if (p < 0) {
            sErro = QStringLiteral("A tabela %1 do programa não tem a coluna %2.").arg(c.sNome, k.sArquivo);
            return false;
        }
        posicoes << p;
        colunas << k.sTabela;
        // A number goes as text and is read by the engine exactly.
        marcas << (k.tipo == TTipo::Numero ? QStringLiteral("CAST(? AS NUMERIC(18,4))") : QStringLiteral("?"));
    }
    const QString sql = QStringLiteral("UPDATE OR INSERT INTO %1 (%2) VALUES (%3) MATCHING (%4)")
                            .arg(c.sTabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")), c.sChave);
    try {
        TUnitOfWork uow(db);
        for (qsizetype i = 1; i < registros.size(); ++i) {
            const QStringList& r = registros[i];
            QVariantList valores;
            for (qsizetype k = 0; k < posicoes.size(); ++k)
                valores << valorCarga(r.value(posicoes[k]), c.colunas[k].tipo);
            ExecutaComando(db, sql, valores);
        }
        ExecutaComando(db,
                       QStringLiteral("UPDATE OR INSERT INTO TAB_CARGA_TABELA (CM_NOM_CARGA, CM_HASH, CM_DAT_CARGA) VALUES (?, ?, ?) "
                                      "MATCHING (CM_NOM_CARGA)"),
                       {c.sNome, Hash(conteudo), QDateTime::currentDateTime()});
        uow.Confirma();
    } catch (const TErroBanco& e) {
        sErro = QStringLiteral("A tabela %1 não pôde ser atualizada: %2").arg(c.sNome, e.Mensagem());
        return false;
    }
    return true;
}

bool AplicaPendentes(const QSqlDatabase& db, QString& sErro)
{
    if (!Sql::ExisteTabela(db, QStringLiteral("TAB_CARGA_TABELA")))
        return true;
    for (const TCarga& c : Cargas()) {
        QFile f(c.sRecurso);
        if (!f.open(QIODevice::ReadOnly)) {
            sErro = QStringLiteral("A tabela %1 não está no programa.").arg(c.sNome);
            return false;
        }
        const QByteArray conteudo = f.readAll();
        const QString guardado =
            Sql::Primeiro(db, QStringLiteral("SELECT CM_HASH FROM TAB_CARGA_TABELA WHERE CM_NOM_CARGA = ?"), {c.sNome})
                .toString()
                .trimmed();
        if (guardado == Hash(conteudo))
            continue;
        if (!Aplica(db, c, conteudo, sErro))
            return false;
    }
    return true;
}

} // namespace CargaTabelas
