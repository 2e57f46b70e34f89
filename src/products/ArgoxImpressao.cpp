/*
 * Turns a label list into printed rows: the run's products are read first, in one transaction, and
 * then each row becomes a block of bytes sent to the printer or written into one file.
 * ImprimeEtiquetas drives the run, leProdutosDaCorrida works out which columns and keys to ask
 * for, and leProdutos runs the statements and fills m_produtos, the cache from which the label
 * text is built. Produto shares that cache and reads a single product on demand. Database failures
 * travel as TErroBanco, which ImprimeEtiquetas turns into a message and a false result.
 */
#include "products/ArgoxImpressao.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "ui/PrintGNRDialog.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>

namespace {

// The key gets an alias of its own so that it cannot clash with CM_COD_EST, which P.* or a field
// may bring in as well; leProdutos takes it out of the map again.
const QString kChaveArgox = QStringLiteral("ARGOX_CHAVE");
const QString kLocalCadastradoArgox = QStringLiteral("ARGOX_LOCAL_CADASTRADO");
const QString kLocalLivreArgox = QStringLiteral("ARGOX_LOCAL_LIVRE");
const QString kFabricanteArgox = QStringLiteral("FABRICANTE");
const QString kAplicacaoArgox = QStringLiteral("APLICACAO");
const QString kLocalArgox = QStringLiteral("LOCAL");
// Keys read by one statement of a run. The engine's work for a list of keys grows faster than the
// list (each row is tested against the whole list): five statements of 50 keys read 250 products
// in a fraction of the time one of 250 takes, and the full batch's statement is prepared once.
constexpr int kLoteArgox = 50;

// What a product's statement reads: the product's own columns (every one, or those named), and
// the three values worked out beside them when a field shows them.
struct TColunasArgox {
    bool bTodas = false;
    QStringList produto;
    bool bFabricante = false;
    bool bAplicacao = false;
    bool bLocal = false;
};

// Builds the text with nChaves markers to bind. The names in c.produto go in unquoted, so they
// must have passed identificadorArgox. The left joins keep a product that has no maker or
// registered location; those values then come as null.
QString sqlProdutosArgox(const TColunasArgox& c, int nChaves)
{
    QStringList colunas{QStringLiteral("P.CM_COD_EST AS ") + kChaveArgox};
    if (c.bTodas)
        colunas << QStringLiteral("P.*");
    for (const QString& sColuna : c.produto)
        colunas << QStringLiteral("P.") + sColuna;
    if (c.bFabricante)
        colunas << QStringLiteral("F.CM_DES_FAB AS ") + kFabricanteArgox;
    // A subquery in the column list may give one value only, hence FIRST 1; no row gives null.
    if (c.bAplicacao)
        colunas << QStringLiteral("(SELECT FIRST 1 A.RESULT FROM APLICACAO(P.CM_COD_EST) A) AS ") + kAplicacaoArgox;
    if (c.bLocal)
        colunas << QStringLiteral("L.CM_DES_CRI AS ") + kLocalCadastradoArgox << QStringLiteral("P.CM_LOC_EST AS ") + kLocalLivreArgox;
    QStringList marcas;
    for (int i = 0; i < nChaves; ++i)
        marcas << QStringLiteral("?");
    return QStringLiteral("SELECT %1 FROM TAB_CAD_PROD P LEFT JOIN TAB_CAD_FAB F ON F.CM_COD_FAB = P.CM_COD_FAB "
                          "LEFT JOIN TAB_LOCAL_PROD L ON L.CM_COD_LOCAL = P.CM_COD_LOC WHERE P.CM_COD_EST IN (%2)")
        .arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
}

QSqlQuery preparaArgox(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw TErroBanco(q.lastError());
    return q;
}

bool identificadorArgox(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Z][A-Z0-9_$]{0,62}$"));
    return re.match(s).hasMatch();
}

} // namespace

TImpressaoArgox::TImpressaoArgox(TDMPrincipal& principal) : m_p(principal), m_tabelas(principal) {}

TImpressaoArgox::~TImpressaoArgox() = default;

// Binds chaves in order to the markers of q, so the list must hold as many keys as the statement
// was built for. Returns the number of rows read, which tells Produto that a key has no product.
int TImpressaoArgox::leProdutos(QSqlQuery& q, const QList<int>& chaves)
{
    for (const int i : chaves)
        q.addBindValue(i);
    if (!q.exec())
        throw TErroBanco(q.lastError());
    const bool bAutomatico = m_p.QryCfgGer.Texto(QStringLiteral("CM_TIP_LOCAL")).trimmed() == QLatin1String("AT");
    int n = 0;
    while (q.next()) {
        QVariantMap p = Sql::Linha(q);
        const int iChave = p.take(kChaveArgox).toInt();
        // These columns are there only when bLocal was set. They merge into the one LOCAL that a
        // field names; under "AT" a null registered location gives the notice text even if the
        // free text is filled.
        if (p.contains(kLocalCadastradoArgox)) {
            const QVariant cadastrado = p.take(kLocalCadastradoArgox);
            const QVariant livre = p.take(kLocalLivreArgox);
            QVariant local = bAutomatico ? cadastrado : livre;
            if (local.isNull())
                local = s("Sem registro de localização");
            p.insert(kLocalArgox, local);
        }
        m_produtos.insert(iChave, p);
        ++n;
    }
    // Releases the cursor, so that a full batch's statement can be bound and run again.
    q.finish();
    return n;
}

QVariantMap TImpressaoArgox::Produto(const QString& sChave)
{
    bool ok = false;
    const int iCodEst = sChave.trimmed().toInt(&ok);
    if (!ok)
        return {};
    if (!m_produtos.contains(iCodEst)) {
        TColunasArgox todas;
        todas.bTodas = todas.bFabricante = todas.bAplicacao = todas.bLocal = true;
        QSqlQuery q = preparaArgox(m_p.DBAUTO(), sqlProdutosArgox(todas, 1));
        // The empty map is kept too, so a key without a product is asked of the database once.
        if (leProdutos(q, {iCodEst}) == 0)
            m_produtos.insert(iCodEst, {});
    }
    return m_produtos.value(iCodEst);
}

void TImpressaoArgox::leProdutosDaCorrida(const QStringList& linhas, const QList<Argox::TCampo>& campos)
{
    QSet<QString> nomes;
    for (const Argox::TCampo& c : campos)
        if (c.iCodCampo != -1 && !c.sCampoBD.isEmpty())
            nomes.insert(c.sCampoBD);
    TColunasArgox colunas;
    // These three are not read as columns of the table, so they leave the set before it is
    // compared with the catalogue; remove answers whether a field wanted them.
    colunas.bFabricante = nomes.remove(kFabricanteArgox);
    colunas.bAplicacao = nomes.remove(kAplicacaoArgox);
    colunas.bLocal = nomes.remove(kLocalArgox);
    // Only the product's own columns go into the statement; a name that is none prints empty.
    if (!nomes.isEmpty()) {
        // Firebird pads the names in its catalogue with blanks, and without TRIM the comparison
        // with the fields' names would fail.
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                                                                 "WHERE RDB$RELATION_NAME = 'TAB_CAD_PROD'"));
        while (q.next()) {
            const QString sColuna = q.value(0).toString();
            if (nomes.contains(sColuna) && identificadorArgox(sColuna))
                colunas.produto << sColuna;
        }
        colunas.produto.sort();
    }
    QList<int> chaves;
    QSet<int> vistas;
    for (const QString& sLinha : linhas) {
        for (const QString& sEntrada : sLinha.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            bool ok = false;
            const int i = sEntrada.trimmed().toInt(&ok);
            // VAZIO is no number and drops out here, and a repeated key counts once: the rows
            // "10;10;" and "12;VAZIO;" leave the keys 10 and 12.
            if (ok && !vistas.contains(i) && !m_produtos.contains(i)) {
                vistas.insert(i);
                chaves << i;
            }
        }
    }
    // A full batch's statement is prepared once (a prepare costs as much as a batch's reading).
    std::optional<QSqlQuery> cheio;
    // With 120 keys the batches are 50, 50 and 20: the first two share the statement in cheio, and
    // the last gets its own because its number of markers differs.
    for (qsizetype i = 0; i < chaves.size(); i += kLoteArgox) {
        const QList<int> lote = chaves.mid(i, kLoteArgox);
        if (lote.size() < kLoteArgox) {
            QSqlQuery q = preparaArgox(m_p.DBAUTO(), sqlProdutosArgox(colunas, int(lote.size())));
            leProdutos(q, lote);
        } else {
            if (!cheio)
                cheio = preparaArgox(m_p.DBAUTO(), sqlProdutosArgox(colunas, kLoteArgox));
            leProdutos(*cheio, lote);
        }
        // A key that is no product prints its fields empty.
        for (const int k : lote)
            if (!m_produtos.contains(k))
                m_produtos.insert(k, {});
    }
}

bool TImpressaoArgox::ImprimeEtiquetas(const TPedidoArgox& pedido, const std::function<void(int, int)>& antesDaLinha,
                                       const std::function<bool()>& parar)
{
    IMensagens& msg = m_p.Mensagens();
    const auto deveParar = [&parar] { return parar && parar(); };
    // Cleared before the first check, so that a refused run does not leave the previous run's rows
    // in Linhas(), and products are read afresh.
    m_linhas.clear();
    m_produtos.clear();
    if (!pedido.bPPLA && !pedido.bPPLB) {
        msg.Aviso(s("O PADRÃO de comunicação com a impressora deve ser PPLA ou PPLB."), kAviso);
        return false;
    }
    const Argox::TLinguagem l = pedido.bPPLA ? Argox::TLinguagem::PPLA : Argox::TLinguagem::PPLB;
    try {
        // The run's reads in one transaction: outside one each statement starts and commits its
        // own, and each of those writes the database's transaction pages, which wait for the disk.
        std::optional<TUnitOfWork> leitura(std::in_place, m_p.DBAUTO());
        const std::optional<Argox::TModelo> modelo = m_tabelas.Modelo(pedido.iCodModelo);
        if (!modelo) {
            msg.Aviso(s("Não foi possível selecionar o modelo. Tente novamente."), kAviso);
            return false;
        }
        QList<Argox::TCampo> campos = m_tabelas.Campos(modelo->iCod);
        Argox::OrdenaCampos(campos, l);
        m_linhas = Argox::LinhasDeEtiquetas(pedido.MemoEtiquetas, modelo->iQtdLinha, parar);
        // A stopped LinhasDeEtiquetas answers an empty list, just as a list without labels does,
        // so parar is asked again to tell the two apart.
        if (deveParar())
            return false;
        leProdutosDaCorrida(m_linhas, campos);
        // The reading ends here, so that its transaction does not stay open while a question waits
        // for its answer or the printer takes the rows.
        leitura->Confirma();
        leitura.reset();

        const QString& sCaminho = pedido.sCaminhoImpressora;
        // A Windows share (what an older ARGOX.INI names) would be a stray file here, not a printer.
        if (sCaminho.trimmed().startsWith(QLatin1String("\\\\"))) {
            msg.Aviso(s("O caminho %1 é de uma impressora compartilhada do Windows. Informe o dispositivo "
                        "(/dev/usb/lp0), a impressora de rede (tcp://endereço:9100) ou a fila (cups:FILA).")
                          .arg(QLatin1Char('"') + sCaminho.trimmed() + QLatin1Char('"')),
                      kAviso);
            return false;
        }
        const bool bArquivo = TPrintGNRDialog::ArquivoComum(sCaminho);
        // Without rows nothing is opened and an existing file stays as it is, so there is nothing
        // to ask.
        if (bArquivo && !m_linhas.isEmpty() && QFileInfo(sCaminho.trimmed()).isFile()
            && !msg.Pergunta(s("O arquivo %1 já existe e será substituído pelas etiquetas. Deseja substituí-lo?")
                                 .arg(QLatin1Char('"') + sCaminho.trimmed() + QLatin1Char('"')),
                             kPergunta))
            return false;

        TPrintGNRDialog impressora;
        impressora.PortaPar = sCaminho;
        // Looks in the cache only, as the reading is over by now; leProdutosDaCorrida has left an
        // entry for each numeric key of the rows, empty where there is no product.
        const auto produto = [this](const QString& sChave) {
            bool ok = false;
            const int i = sChave.toInt(&ok);
            return ok ? m_produtos.value(i) : QVariantMap();
        };
        for (int i = 0; i < m_linhas.size(); ++i) {
            if (antesDaLinha)
                antesDaLinha(i + 1, int(m_linhas.size()));
            // A printer's job ends with its row; a file takes the run whole.
            if (impressora.Aberto() && !bArquivo)
                impressora.EndDoc();
            // Asked after antesDaLinha, so a stop requested during that call still holds back this
            // row. A job open at this point is the file's, since a printer's was closed just
            // above.
            if (deveParar()) {
                if (impressora.Aberto())
                    impressora.EndDoc();
                return false;
            }
            const QByteArray trabalho = Argox::Trabalho(l, *modelo, campos, m_linhas.at(i), produto);
            if (!impressora.Aberto())
                impressora.BeginDOC();
            impressora.EnviaBytes(trabalho);
        }
        // Closes the last row's job, or the file. A list without labels opened nothing and still
        // counts as a complete run.
        if (impressora.Aberto())
            impressora.EndDoc();
        return true;
    } catch (const TErroImpressora& e) {
        msg.Erro(e.Texto(), QStringLiteral("ERRO"));
    } catch (const TErroBanco& e) {
        msg.Erro(e.Mensagem(), QStringLiteral("ERRO"));
    }
    return false;
}
