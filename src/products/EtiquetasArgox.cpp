/*
 * Reads and writes the Argox label tables and turns their rows into the structures the callers
 * use. The queries read columns by position, so each SELECT list and the code that reads it must
 * change together. Configuracao builds on ConfiguracaoGravada and creates the shared row when
 * there is none; Campos builds on TiposBarras to attach the barcode kind to each field. The object
 * keeps no data between calls, only the reference to the connection's owner, so every call reads
 * the tables again.
 */
#include "products/EtiquetasArgox.h"

#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The order is a contract with modeloDaLinhaArgox, which reads these columns by index; a new
// column belongs at the end, with its own line there. The three model queries insert this list
// through %1.
const QString kColunasModeloArgox =
    QStringLiteral("CM_COD_MOD_ETQ_ARGOX, CM_NOME_MOD, CM_QTD_LINHA, CM_LARGURA, CM_DISTANCIA_ENTRE, CM_MARGEM, "
                   "CM_ALTURA, CM_DIST_VERTICAL, CM_LARGURA_PIXEL, CM_ALTURA_PIXEL");

// The query must already stand on a row, that is, after a next() that returned true. NULL numbers
// come out as 0.
Argox::TModelo modeloDaLinhaArgox(const QSqlQuery& q)
{
    Argox::TModelo m;
    m.iCod = q.value(0).toInt();
    m.sNome = q.value(1).toString();
    m.iQtdLinha = q.value(2).toInt();
    m.iLargura = q.value(3).toInt();
    m.iDistanciaEntre = q.value(4).toInt();
    m.iMargem = q.value(5).toInt();
    m.iAltura = q.value(6).toInt();
    m.iDistVertical = q.value(7).toInt();
    m.iLarguraPixel = q.value(8).toInt();
    m.iAlturaPixel = q.value(9).toInt();
    return m;
}

// Only "S" counts as yes, with case and spaces ignored; NULL, empty or any other text is no.
bool simArgox(const QVariant& v) { return v.toString().trimmed().toUpper() == QLatin1String("S"); }

} // namespace

// Taking the lowest key makes every station settle on the same row, even if the table holds
// several.
std::optional<TCfgArgox> TEtiquetasArgox::ConfiguracaoGravada()
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_COD_CFG_ARGOX, CM_NOME_CFG, CM_LINGUAGEM, "
                                                             "CM_CAMINHO FROM TAB_CFG_ARGOX ORDER BY CM_COD_CFG_ARGOX"));
    if (!q.next())
        return std::nullopt;
    return TCfgArgox{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
}

// Reads first and inserts only when the table is empty. After inserting it reads again instead of
// trusting its own key, and falls back on the values just inserted if that second reading finds
// nothing.
TCfgArgox TEtiquetasArgox::Configuracao()
{
    if (auto cfg = ConfiguracaoGravada())
        return *cfg;
    QString sErro;
    // The path is left out of the insert, so the new row has no destination until
    // GravaConfiguracao stores one.
    const int iCod = m_p.InsereIncrementa(QStringLiteral("TAB_CFG_ARGOX"), QStringLiteral("CM_COD_CFG_ARGOX"),
                                          QStringLiteral("INSERT INTO TAB_CFG_ARGOX (CM_COD_CFG_ARGOX, CM_NOME_CFG, "
                                                         "CM_LINGUAGEM) VALUES (:CHAVE, :NOME, :LING)"),
                                          {{QStringLiteral("NOME"), QStringLiteral("GERAL")}, {QStringLiteral("LING"), kPPLB}},
                                          &sErro);
    // A key of 0 or less means that the insert failed. The database's text is preferred; the
    // general one is used only when it is empty.
    if (iCod <= 0)
        throw TErroBanco(sErro.isEmpty() ? QString::fromUtf8("Não foi possível criar a configuração da impressora ARGOX.")
                                         : sErro);
    // Another station may have made its row at the same moment: the first one is everybody's.
    return ConfiguracaoGravada().value_or(TCfgArgox{iCod, QStringLiteral("GERAL"), kPPLB, {}});
}

// Updates by iCod alone and never inserts, so cfg should come from Configuracao: with the default
// key of -1 there would normally be no row to change.
void TEtiquetasArgox::GravaConfiguracao(const TCfgArgox& cfg)
{
    Sql::Consulta(m_p.DBAUTO(),
                  QStringLiteral("UPDATE TAB_CFG_ARGOX SET CM_NOME_CFG = ?, CM_LINGUAGEM = ?, CM_CAMINHO = ? "
                                 "WHERE CM_COD_CFG_ARGOX = ?"),
                  {cfg.sNome, cfg.sLinguagem, cfg.sCaminho, cfg.iCod});
}

QList<Argox::TModelo> TEtiquetasArgox::Modelos()
{
    QList<Argox::TModelo> r;
    // The key breaks ties between models of the same name, so the order stays the same from one
    // reading to the next.
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT %1 FROM TAB_MOD_ETQ_ARGOX ORDER BY CM_NOME_MOD, "
                                                             "CM_COD_MOD_ETQ_ARGOX")
                                                  .arg(kColunasModeloArgox));
    while (q.next())
        r << modeloDaLinhaArgox(q);
    return r;
}

std::optional<Argox::TModelo> TEtiquetasArgox::Modelo(int iCod)
{
    QSqlQuery q = Sql::Consulta(
        m_p.DBAUTO(), QStringLiteral("SELECT %1 FROM TAB_MOD_ETQ_ARGOX WHERE CM_COD_MOD_ETQ_ARGOX = ?").arg(kColunasModeloArgox),
        {iCod});
    if (!q.next())
        return std::nullopt;
    return modeloDaLinhaArgox(q);
}

// Names are not taken to be unique: among models with the same name the one with the lowest key is
// returned.
std::optional<Argox::TModelo> TEtiquetasArgox::ModeloPorNome(const QString& sNome)
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT FIRST 1 %1 FROM TAB_MOD_ETQ_ARGOX WHERE CM_NOME_MOD = ? "
                                               "ORDER BY CM_COD_MOD_ETQ_ARGOX")
                                    .arg(kColunasModeloArgox),
                                {sNome});
    if (!q.next())
        return std::nullopt;
    return modeloDaLinhaArgox(q);
}

QList<Argox::TTipoBarras> TEtiquetasArgox::TiposBarras()
{
    QList<Argox::TTipoBarras> r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_COD_TIPO_BARRAS_ARGOX, CM_SIGLA_BARRAS, CM_PPLA, CM_PPLB, "
                                               "CM_CMD_PPLA, CM_CMD_PPLB, CM_WIDE, CM_NARROW, CM_LETRAS, CM_MIN_SIZE, "
                                               "CM_MAX_SIZE, CM_COMPLETAR_COM, CM_INICIAR_COM_PPLA "
                                               "FROM TAB_TIPO_BARRAS_ARGOX ORDER BY CM_COD_TIPO_BARRAS_ARGOX"));
    while (q.next()) {
        Argox::TTipoBarras t;
        t.iCod = q.value(0).toInt();
        t.sSigla = q.value(1).toString();
        t.bPPLA = simArgox(q.value(2));
        t.bPPLB = simArgox(q.value(3));
        // The commands lose surrounding spaces, whereas CM_INICIAR_COM_PPLA further down is kept
        // exactly as stored.
        t.sCmdPPLA = q.value(4).toString().trimmed();
        t.sCmdPPLB = q.value(5).toString().trimmed();
        t.iWide = q.value(6).toInt();
        t.iNarrow = q.value(7).toInt();
        // The flag is the reverse of the column: only an explicit "N" forbids letters, so NULL or
        // blank leaves them allowed.
        t.bSemLetras = q.value(8).toString().trimmed().toUpper() == QLatin1String("N");
        t.iMinSize = q.value(9).toInt();
        t.iMaxSize = q.value(10).toInt();
        // Compared without trimming: only a lone "0" turns on filling with zeros.
        t.bCompletaZeros = q.value(11).toString() == QLatin1String("0");
        t.sIniciaPPLA = q.value(12).toString();
        r << t;
    }
    return r;
}

QList<TCampoProdutoArgox> TEtiquetasArgox::CamposProduto()
{
    QList<TCampoProdutoArgox> r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_CAMPO_ARGOX, CM_DESCRICAO FROM "
                                                             "TAB_CAMPOS_ARGOX ORDER BY CM_DESCRICAO"));
    while (q.next())
        r << TCampoProdutoArgox{q.value(0).toInt(), q.value(1).toString()};
    return r;
}

// Reads all the barcode kinds once into a hash by key, so that the loop over the fields needs no
// further query for each of them.
QList<Argox::TCampo> TEtiquetasArgox::Campos(int iCodModelo)
{
    QHash<int, Argox::TTipoBarras> tipos;
    for (const Argox::TTipoBarras& t : TiposBarras())
        tipos.insert(t.iCod, t);
    QList<Argox::TCampo> r;
    // The LEFT JOIN keeps fields that name no product value; their CM_CAMPO_BD and CM_TIPO arrive
    // as NULL and become empty texts. An inner join would drop those fields from the label.
    QSqlQuery q = Sql::Consulta(
        m_p.DBAUTO(),
        QStringLiteral("SELECT M.CM_COD_CAMPO_MODELO_ARGOX, M.CM_COD_CAMPO_ARGOX, M.CM_DESCRICAO, M.CM_QTD_LETRAS, "
                       "M.CM_POS_INI, M.CM_FONTE, M.CM_ESCALA_HORIZONTAL, M.CM_ESCALA_VERTICAL, M.CM_POS_HORIZONTAL, "
                       "M.CM_POS_VERTICAL, M.CM_ORIENTACAO, M.CM_COD_TIPO_BARRAS_ARGOX, M.CM_ALTURA_BARRAS, "
                       "M.CM_ESTILO_BARRAS, C.CM_CAMPO_BD, C.CM_TIPO FROM TAB_CAMPOS_MODELO_ARGOX M "
                       "LEFT JOIN TAB_CAMPOS_ARGOX C ON C.CM_COD_CAMPO_ARGOX = M.CM_COD_CAMPO_ARGOX "
                       "WHERE M.CM_COD_MOD_ETQ_ARGOX = ? ORDER BY M.CM_COD_CAMPO_MODELO_ARGOX"),
        {iCodModelo});
    while (q.next()) {
        Argox::TCampo c;
        c.iCod = q.value(0).toInt();
        // NULL would read as 0 and look like a key, so it becomes -1 to mean that no product value
        // is named.
        c.iCodCampo = q.value(1).isNull() ? -1 : q.value(1).toInt();
        c.sDescricao = q.value(2).toString();
        c.iQtdLetras = q.value(3).toInt();
        c.iPosIni = q.value(4).toInt();
        c.iFonte = q.value(5).toInt();
        c.iEscalaH = q.value(6).toInt();
        c.iEscalaV = q.value(7).toInt();
        c.iPosH = q.value(8).toInt();
        c.iPosV = q.value(9).toInt();
        c.iOrientacao = q.value(10).toInt();
        // The same convention as for the product value: -1 means no barcode kind.
        c.iCodTipoBarras = q.value(11).isNull() ? -1 : q.value(11).toInt();
        c.iAlturaBarras = q.value(12).toInt();
        c.sEstilo = q.value(13).toString();
        c.sCampoBD = q.value(14).toString().trimmed().toUpper();
        c.sTipo = q.value(15).toString();
        // Done last, once the row's columns are in c. A field that is no barcode, or whose kind is
        // not in the table, keeps the default barras.
        if (c.Barras() && tipos.contains(c.iCodTipoBarras))
            c.barras = tipos.value(c.iCodTipoBarras);
        r << c;
    }
    return r;
}

// Both deletions share one unit of work, and Confirma is reached only when neither of them threw.
void TEtiquetasArgox::ExcluiModelo(int iCod)
{
    TUnitOfWork uow(m_p.DBAUTO());
    // The fields go first because they refer to the model by its key; the other order would leave
    // them pointing at a deleted model, or be refused where a foreign key exists.
    Sql::Consulta(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_CAMPOS_MODELO_ARGOX WHERE CM_COD_MOD_ETQ_ARGOX = ?"), {iCod});
    Sql::Consulta(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_MOD_ETQ_ARGOX WHERE CM_COD_MOD_ETQ_ARGOX = ?"), {iCod});
    uow.Confirma();
}
