#include "pickers/LocCli.h"

#include "database/ErroBanco.h"
#include "platform/LeitorDigital.h"
#include "context/DMPrincipal.h"
#include "ui/Mensagens.h"

#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QVariantList>

#include <algorithm>

QString TLocCli::CondicaoContem(const QString& coluna, int iTamanho, const QString& sTexto, QVariantList& valores)
{
    const QString prefixo = FiltroLike::PrefixoFixo(sTexto).left(1000);
    const QString like = coluna + QStringLiteral(" LIKE ") + kParametro;
    // A shorter start matches too many rows for the indexes to be worth it.
    if (prefixo.size() < 3) {
        valores << Padrao(sTexto, TModo::Tem);
        return like;
    }
    QStringList partes{coluna + QStringLiteral(" STARTING WITH ") + kParametro};
    valores << prefixo;
    for (int i = 2; i <= iTamanho; ++i) {
        partes << QStringLiteral("SUBSTRING(%1 FROM %2) STARTING WITH %3").arg(coluna).arg(i).arg(kParametro);
        valores << prefixo;
    }
    valores << Padrao(sTexto, TModo::Tem);
    return QStringLiteral("(") + partes.join(QStringLiteral(" OR ")) + QStringLiteral(") AND ") + like;
}

void TLocCli::Liga(QSqlQuery& q, const QVariantList& valores)
{
    for (const QVariant& v : valores)
        q.addBindValue(v.typeId() == QMetaType::QString ? QVariant(v.toString().left(1000)) : v);
}

QStringList TLocCli::Trigramas(const QString& sTexto)
{
    QStringList pecas;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i <= sTexto.size(); ++i) {
        if (i < sTexto.size() && sTexto.at(i) != QLatin1Char('%') && sTexto.at(i) != QLatin1Char('_'))
            continue;
        // A literal run between wildcards: only its own pieces are sure to be in the name.
        const QString trecho = sTexto.mid(inicio, i - inicio);
        inicio = i + 1;
        for (const QChar ch : trecho) {
            // The names are stored as WIN1252: outside Latin-1, or in its control block, a
            // character may not be storable, and the plain LIKE knows best what that finds.
            if (ch.unicode() > 0xFF || (ch.unicode() >= 0x80 && ch.unicode() < 0xA0))
                return {};
        }
        for (qsizetype j = 0; j + 3 <= trecho.size(); ++j) {
            const QString peca = trecho.mid(j, 3);
            if (!pecas.contains(peca))
                pecas << peca;
        }
    }
    return pecas;
}

QStringList TLocCli::EscolheTrigramas(const QString& padrao, const QStringList& condicoes, const QVariantList& valores)
{
    const QStringList pecas = Trigramas(padrao);
    if (pecas.isEmpty())
        return {};
    // The sample is a range of codes, so both the customers and their pieces are read through
    // their keys: a few thousand rows, where counting a common piece over the whole register
    // would read as many scattered pages as it has customers.
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    Executa(q, QStringLiteral("SELECT FIRST 1 CM_COD_CLI FROM TAB_CAD_CLI ORDER BY CM_COD_CLI"));
    if (!q.next())
        return {};
    const int de = q.value(0).toInt();
    const qint64 ate = qint64(de) + kAmostra - 1;
    q.finish();
    if (!q.prepare(QStringLiteral("SELECT COUNT(*), COUNT(IIF(") + condicoes.join(QStringLiteral(" AND "))
                   + QStringLiteral(", 1, NULL)) FROM TAB_CAD_CLI WHERE CM_COD_CLI BETWEEN ? AND ?")))
        throw TErroBanco(q.lastError());
    Liga(q, valores + QVariantList{de, ate});
    Executa(q);
    const int amostra = q.next() ? q.value(0).toInt() : 0;
    const int achados = q.value(1).toInt();
    q.finish();
    if (amostra == 0 || achados >= dDensa * amostra)
        return {};
    if (!q.prepare(QStringLiteral("SELECT COUNT(*) FROM TAB_CLI_TRI WHERE CM_TRI = CAST(? AS VARCHAR(3) CHARACTER SET UTF8) "
                                  "AND CM_COD_CLI BETWEEN ? AND ?")))
        throw TErroBanco(q.lastError());
    QList<std::pair<int, QString>> contagens;
    for (const QString& peca : pecas) {
        Liga(q, {peca, de, ate});
        Executa(q);
        contagens.append({q.next() ? q.value(0).toInt() : 0, peca});
        q.finish();
        if (contagens.last().first == 0)
            break; // as rare as it gets
    }
    std::stable_sort(contagens.begin(), contagens.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The rarest drives. A further piece is checked by key for every customer left, which costs a
    // read of its row whenever he has it: worth it only when it leaves out at least half of them
    // in the sample (the pieces of one word mostly come together and leave out no one).
    QStringList escolhidas{contagens.first().second};
    int restantes = contagens.first().first;
    for (qsizetype i = 1; i < contagens.size() && escolhidas.size() < 4 && restantes > 0; ++i) {
        QStringList candidatas = escolhidas;
        candidatas << contagens.at(i).second;
        QVariantList v{candidatas.first(), de, ate};
        QString sql = QStringLiteral("SELECT COUNT(*) FROM TAB_CLI_TRI T WHERE T.CM_TRI = CAST(? AS VARCHAR(3) CHARACTER SET UTF8) "
                                     "AND T.CM_COD_CLI BETWEEN ? AND ?");
        for (qsizetype k = 1; k < candidatas.size(); ++k) {
            sql += QStringLiteral(" AND ") + Existe(k);
            v << candidatas.at(k);
        }
        if (!q.prepare(sql))
            throw TErroBanco(q.lastError());
        Liga(q, v);
        Executa(q);
        const int n = q.next() ? q.value(0).toInt() : 0;
        q.finish();
        if (2 * n <= restantes) {
            escolhidas = candidatas;
            restantes = n;
        }
    }
    return escolhidas;
}

QString TLocCli::Existe(qsizetype k)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM TAB_CLI_TRI T%1 WHERE T%1.CM_TRI = CAST(? AS VARCHAR(3) CHARACTER SET UTF8) "
                          "AND T%1.CM_COD_CLI = T.CM_COD_CLI)")
        .arg(k);
}

TLocCli::TCriterio TLocCli::Criterio(const TFiltro& filtro)
{
    if (!filtro.sCod.trimmed().isEmpty())
        return TCriterio::Codigo;
    if (!filtro.sNome.trimmed().isEmpty())
        return TCriterio::Nome;
    if (!filtro.sCPF.trimmed().isEmpty())
        return TCriterio::CPF;
    return TCriterio::Nenhum;
}

QString TLocCli::Padrao(const QString& sTexto, TModo modo)
{
    return modo == TModo::Tem ? QStringLiteral("%") + sTexto + QStringLiteral("%") : sTexto + QStringLiteral("%");
}

TLocCli::TCriterio TLocCli::Pesquisa(const TFiltro& filtro, QSqlQueryModel& modelo)
{
    const TCriterio criterio = Criterio(filtro);
    QStringList condicoes;
    QVariantList valores;
    QString trigramaFiltro;
    // By name the engine walks the name index and stops once the grid's first page is full, so a
    // common text answers at once; a rare one goes through the piece table instead.
    QString ordem = QStringLiteral("CM_RAZ_SOC");
    switch (criterio) {
    case TCriterio::Codigo:
        // The code compared as text, so "12" also finds 112 and 120 in "Tem".
        condicoes << QStringLiteral("CAST(CM_COD_CLI AS VARCHAR(12)) LIKE ") + kParametro;
        valores << Padrao(filtro.sCod, filtro.modo);
        ordem = QStringLiteral("CM_COD_CLI");
        break;
    case TCriterio::Nome: {
        const QString padrao = Padrao(filtro.sNome, filtro.modo);
        condicoes << QStringLiteral("(") + FiltroLike::Condicao(QStringLiteral("CM_RAZ_SOC"), padrao, valores) + QStringLiteral(" OR ")
                         + FiltroLike::Condicao(QStringLiteral("CM_FAN_TAS"), padrao, valores) + QStringLiteral(")");
        // Judged on the pattern as it is bound (Liga cuts it), so the pieces never ask for more.
        if (filtro.modo == TModo::Tem)
            trigramaFiltro = padrao.left(1000);
        break;
    }
    case TCriterio::CPF:
        // Against the stored text, punctuation and all. A document matches few rows: reading
        // them and sorting is quicker than walking the whole name index for them, which the
        // engine would do for a plain ORDER BY; the "|| ''" keeps it from that.
        condicoes << (filtro.modo == TModo::Tem
                          ? CondicaoContem(QStringLiteral("CM_CNPJ_CLI"), kTamanhoDocumento, filtro.sCPF, valores)
                          : FiltroLike::Condicao(QStringLiteral("CM_CNPJ_CLI"), Padrao(filtro.sCPF, filtro.modo), valores));
        ordem = QStringLiteral("CM_RAZ_SOC || ''");
        break;
    case TCriterio::Nenhum:
        break;
    }
    // The counter customer stands for walk-in sales; it is listed only when the caller asks.
    condicoes << (filtro.bBalcao ? QStringLiteral("CM_COD_CLI > 0") : QStringLiteral("CM_COD_CLI <> 1"));
    // An empty flag counts as active.
    if (!filtro.bInativos)
        condicoes << QStringLiteral("(CM_ATI_VO IS NULL OR CM_ATI_VO <> 'False')");

    QString origem = QStringLiteral("TAB_CAD_CLI");
    QString c; // the customer table's alias, when it is joined
    const QStringList trigramas =
        trigramaFiltro.isEmpty() ? QStringList() : EscolheTrigramas(trigramaFiltro, condicoes, valores);
    if (!trigramas.isEmpty()) {
        // The customers with the rarest piece, read through the piece table's key; the outer
        // join keeps the engine to that order instead of walking every customer. The exact LIKE
        // decides as it always did.
        c = QStringLiteral("C.");
        origem = QStringLiteral("TAB_CLI_TRI T LEFT JOIN TAB_CAD_CLI C ON C.CM_COD_CLI = T.CM_COD_CLI");
        static const QRegularExpression coluna(QStringLiteral("\\bCM_"));
        for (QString& k : condicoes)
            k.replace(coluna, QStringLiteral("C.CM_"));
        QStringList pecas{QStringLiteral("T.CM_TRI = CAST(? AS VARCHAR(3) CHARACTER SET UTF8)")};
        for (qsizetype i = 1; i < trigramas.size(); ++i)
            pecas << Existe(i);
        condicoes = pecas + condicoes;
        QVariantList valoresPecas;
        for (const QString& t : trigramas)
            valoresPecas << t;
        valores = valoresPecas + valores;
        // The index walk lists equal names in the order of their records; the record number is
        // the key's last four bytes, low byte first, hence the reversed key.
        ordem = QStringLiteral("C.CM_RAZ_SOC, REVERSE(C.RDB$DB_KEY)");
    }

    QSqlQuery q(m_p.DBAUTO());
    const QString sql = QStringLiteral("SELECT %1CM_COD_CLI, %1CM_RAZ_SOC, %1CM_FAN_TAS, %1CM_CNPJ_CLI, %1CM_END_CLI FROM ").arg(c)
                        + origem + QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY ")
                        + ordem;
    if (!q.prepare(sql))
        throw TErroBanco(q.lastError());
    Liga(q, valores);
    Executa(q);
    // The model reads the rows lazily, a page at a time as the grid scrolls.
    modelo.setQuery(std::move(q));
    const char* titulos[] = {"Código", "Cliente", "Fantasia", "CNPJ/CPF", "Endereço"};
    for (int i = 0; i < 5; ++i)
        modelo.setHeaderData(i, Qt::Horizontal, QString::fromUtf8(titulos[i]));
    return criterio;
}

void TLocCli::Abertura(QSqlQueryModel& modelo)
{
    Pesquisa(TFiltro{}, modelo);
}

std::optional<TClienteBusca> TLocCli::Seleciona(const QSqlQueryModel& modelo, int iLinha, bool bAvisa)
{
    if (iLinha < 0 || iLinha >= modelo.rowCount()) {
        if (bAvisa)
            m_p.Mensagens().Informacao(QStringLiteral("Nenhum cliente foi selecionado na grade."), QStringLiteral("Aviso"));
        return std::nullopt;
    }
    const QSqlRecord r = modelo.record(iLinha);
    return TClienteBusca{r.value(colCodigo).toInt(), r.value(colCliente).toString()};
}

// ---- fingerprints ------------------------------------------------------------------------------

bool TLocCli::TemLeitora(ILeitorDigital* leitor)
{
    return leitor && leitor->Conectada();
}

ILeitorDigital* TLocCli::LeitorDoPC(TDMPrincipal& principal)
{
    IMensagens* m = &principal.Mensagens();
    if (auto* tela = dynamic_cast<TMensagensTela*>(m))
        return tela->leitorDigital;
    if (auto* roteiro = dynamic_cast<TMensagensRoteiro*>(m))
        return roteiro->leitorDigital;
    return nullptr;
}

std::optional<int> TLocCli::BuscaDigital(ILeitorDigital& leitor, const QByteArray& amostra)
{
    // Candidates as CODCLI and DIGITAL: customers first, then representatives, whatever their
    // flags (an inactive customer's finger still identifies him). The templates are read as
    // bytes whatever kind of blob holds them.
    const QString sql = QStringLiteral("SELECT CM_COD_CLI AS CODCLI, CAST(CM_DIG_TAL AS BLOB SUB_TYPE 0) AS DIGITAL FROM %1 "
                                       "WHERE CM_DIG_TAL IS NOT NULL");
    QStringList fontes{sql.arg(QStringLiteral("TAB_CAD_CLI"))};
    if (m_p.TemTabela(QStringLiteral("TAB_CAD_REP")))
        fontes << sql.arg(QStringLiteral("TAB_CAD_REP"));
    // A loose reader check may accept more than one stored template: the closest verified one
    // wins, so the finger is not given to whoever happens to come first.
    int melhorPontos = -1;
    int melhorCodigo = -1;
    for (const QString& sqlFonte : std::as_const(fontes)) {
        QSqlQuery q(m_p.DBAUTO());
        q.setForwardOnly(true);
        Executa(q, sqlFonte);
        while (q.next()) {
            if (q.value(1).isNull())
                continue;
            const QByteArray modelo = q.value(1).toByteArray();
            if (modelo.isEmpty() || !leitor.Verifica(amostra, modelo))
                continue;
            const int pontos = leitor.Pontua(amostra, modelo);
            if (pontos > melhorPontos) {
                melhorPontos = pontos;
                melhorCodigo = q.value(0).toInt();
            }
        }
    }
    if (melhorPontos < 0) {
        m_p.Mensagens().Informacao(QStringLiteral("A digital não foi encontrada."), QStringLiteral("Aviso"));
        return std::nullopt;
    }
    return melhorCodigo;
}

TClienteBusca TLocCli::SelecionaDigital(int iCodCli)
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"));
    q.addBindValue(iCodCli);
    Executa(q);
    return TClienteBusca{iCodCli, q.next() ? q.value(0).toString() : QString()};
}
