/*
 * Walks the online vehicle rows one by one and adds to the local tables what they lack. Atualiza
 * checks the choices, reconnects, counts the rows and then reads them through a callback inside
 * one unit of work. The callback resolves maker, model, version and vehicle in that order, because
 * each step needs the codes the earlier ones returned. The four steps share devolve, which tries a
 * cache, then a search, then an insert through InsereComChave. The caches belong to a single run
 * and are emptied before and after it.
 */
#include "customers/AtuTabelaVeiculos.h"

#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "online/FonteVeiculos.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"

#include <QSqlQuery>

#include <algorithm>

namespace {

const QString kSemComunicacaoAtuTabelaVeiculos = QStringLiteral("Não foi possível se comunicar com o servidor da Zavor. Tente novamente");
const QString kFalhaAtuTabelaVeiculos = QStringLiteral("Falha ao atualizar. Tente novamente.");

// Widths of the local name columns: a longer remote name would make the engine refuse the whole run.
constexpr int kTamMontadoraAtuTabelaVeiculos = 50;
constexpr int kTamModelo = 100;
constexpr int kTamVersao = 150;

// Joins the parts of a cache key with the control character 0x1F, so neighbouring parts cannot run
// together: maker 1 with model "23X" and maker 12 with model "3X" would otherwise both give
// "123X".
QString chave(std::initializer_list<QString> partes)
{
    QStringList l(partes);
    return l.join(QChar(0x1F));
}

// The statement with each value bound to the named parameter of the same name.
void liga(QSqlQuery& q, const QString& sql, const QVariantMap& valores)
{
    // The map's keys carry no colon; it is added here, so "NOME" binds :NOME. Preparing comes
    // first because the bindings belong to the prepared statement.
    q.prepare(sql);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        q.bindValue(QLatin1Char(':') + it.key(), it.value());
}

} // namespace

TAtuTabelaVeiculos::TAtuTabelaVeiculos(TDMPrincipal& principal, IFonteVeiculos& fonte) : m_p(principal), m_fonte(fonte) {}

QString TAtuTabelaVeiculos::NomeLocal(const QString& sNome, int iTamanho)
{
    // The second trim matters after the cut: "GOL GTI" cut to 4 leaves "GOL ", which becomes
    // "GOL". The same result serves as cache key, search value and stored text, so a change here
    // makes names already stored look missing and inserts them again.
    return Texto::RemoveAcentos(sNome.trimmed()).toUpper().left(iTamanho).trimmed();
}

bool TAtuTabelaVeiculos::ConectaMySQL()
{
    if (m_fonte.Conecta(TConexaoOnline::DoPrincipal(m_p)))
        return true;
    // The client's reason goes to the log for support; the user gets the system's notice.
    m_p.RegistraLOG(QStringLiteral("ATUALIZAR TABELA DE VEICULOS"), m_fonte.Erro());
    m_p.Mensagens().Aviso(kSemComunicacaoAtuTabelaVeiculos, QStringLiteral("Aviso"));
    return false;
}

void TAtuTabelaVeiculos::Desconecta()
{
    m_fonte.Desconecta();
}

bool TAtuTabelaVeiculos::CarregaMontadoras(QStringList& montadoras)
{
    // Asks for all three kinds whatever the user ticks later, and without the "GERAL" that
    // ListaTipos adds to a run. It opens no connection itself, unlike ConectaMySQL.
    if (m_fonte.MontadorasFipe({QStringLiteral("CARRO"), QStringLiteral("MOTO"), QStringLiteral("TRUCK")}, montadoras))
        return true;
    m_p.RegistraLOG(QStringLiteral("ATUALIZAR TABELA DE VEICULOS"), m_fonte.Erro());
    m_p.Mensagens().Aviso(kSemComunicacaoAtuTabelaVeiculos, QStringLiteral("Aviso"));
    return false;
}

QStringList TAtuTabelaVeiculos::ListaTipos(bool bCarros, bool bMotos, bool bCaminhoes)
{
    // Cars and trucks ticked give GERAL, CARRO, TRUCK. With nothing ticked the list still holds
    // GERAL, so Atualiza tests the three flags rather than an empty list.
    QStringList tipos{QStringLiteral("GERAL")};
    if (bCarros)
        tipos << QStringLiteral("CARRO");
    if (bMotos)
        tipos << QStringLiteral("MOTO");
    if (bCaminhoes)
        tipos << QStringLiteral("TRUCK");
    return tipos;
}

void TAtuTabelaVeiculos::esqueceCache()
{
    // All four go together: model, version and vehicle keys are built from codes held in the other
    // caches, so keeping one of them could tie new names to codes that no longer exist.
    m_montadoras.clear();
    m_modelos.clear();
    m_versoes.clear();
    m_veiculos.clear();
}

int TAtuTabelaVeiculos::InsereComChave(TDMPrincipal& p, const QString& sTabela, const QString& sCampo,
                                       const QString& sql, const QVariantMap& valores)
{
    // The key goes through the duplicate-safe post; a table holding only a reserved row -1 gives
    // 0, which the vehicle tables turn into 1.
    QString erro;
    // The lambda leaves here the key it last tried. That value is returned instead of codigo,
    // which may be 0 where the row was written with 1.
    int usada = -1;
    const int codigo = p.PostaIncrementa(
        sTabela, sCampo,
        [&](int k, QString& e, bool& duplicada) {
            usada = k > 0 ? k : 1;
            QSqlQuery q(p.DBAUTO());
            // The caller's map is constant, so each attempt adds its own :CHAVE to a copy.
            QVariantMap v = valores;
            v.insert(QStringLiteral("CHAVE"), usada);
            liga(q, sql, v);
            if (q.exec())
                return true;
            // The error is read while the query still exists. The duplicate flag tells
            // PostaIncrementa a key clash apart from any other refusal.
            e = TErroBanco::texto(q.lastError());
            duplicada = TDMPrincipal::ErroChaveDuplicada(q.lastError().nativeErrorCode(), e);
            return false;
        },
        &erro);
    if (codigo < 0)
        throw TErroBanco(erro);
    return usada;
}

int TAtuTabelaVeiculos::devolve(QHash<QString, int>& cache, const QString& k, const QString& sTabela,
                                const QString& sCampo, const QString& busca, const QString& insercao,
                                const QVariantMap& valores)
{
    // A hit costs no query. The cached value may also be the -1 that CadastraVeiculo's search
    // gives for a row already there.
    if (const auto it = cache.constFind(k); it != cache.cend())
        return *it;
    QSqlQuery q(m_p.DBAUTO());
    // The whole map is bound to the search here and to the insert later, so both statements must
    // use the same parameter names; the insert adds just :CHAVE.
    liga(q, busca, valores);
    Executa(q);
    const int codigo = q.next() ? q.value(0).toInt() : InsereComChave(m_p, sTabela, sCampo, insercao, valores);
    // Reached only when the search or the insert succeeded, since both throw on refusal; a refused
    // name is never cached.
    cache.insert(k, codigo);
    return codigo;
}

int TAtuTabelaVeiculos::DevolveMontadora(const QString& sMontadora)
{
    const QString nome = NomeLocal(sMontadora, kTamMontadoraAtuTabelaVeiculos);
    return devolve(m_montadoras, nome, QStringLiteral("TAB_MONTADORA"), QStringLiteral("CM_COD_MONTADORA"),
                   QStringLiteral("SELECT FIRST 1 CM_COD_MONTADORA FROM TAB_MONTADORA WHERE CM_MONTADORA = :NOME "
                                  "ORDER BY CM_COD_MONTADORA"),
                   QStringLiteral("INSERT INTO TAB_MONTADORA (CM_COD_MONTADORA, CM_MONTADORA) VALUES (:CHAVE, :NOME)"),
                   {{QStringLiteral("NOME"), nome}});
}

int TAtuTabelaVeiculos::DevolveModelo(const QString& sModelo, int iCodMontadora)
{
    const QString nome = NomeLocal(sModelo, kTamModelo);
    // The maker's code is part of the cache key and of the search, as two makers may have a model
    // of the same name. It must come from DevolveMontadora.
    return devolve(m_modelos, chave({QString::number(iCodMontadora), nome}), QStringLiteral("TAB_MODELO_VEICULO"),
                   QStringLiteral("CM_COD_MODELO"),
                   QStringLiteral("SELECT FIRST 1 CM_COD_MODELO FROM TAB_MODELO_VEICULO "
                                  "WHERE CM_COD_MONTADORA = :MONTADORA AND CM_MODELO = :NOME ORDER BY CM_COD_MODELO"),
                   QStringLiteral("INSERT INTO TAB_MODELO_VEICULO (CM_COD_MODELO, CM_COD_MONTADORA, CM_MODELO) "
                                  "VALUES (:CHAVE, :MONTADORA, :NOME)"),
                   {{QStringLiteral("MONTADORA"), iCodMontadora}, {QStringLiteral("NOME"), nome}});
}

int TAtuTabelaVeiculos::DevolveVersao(const QString& sVersao, int iCodModelo, int iCodMontadora)
{
    QString nome = NomeLocal(sVersao, kTamVersao);
    // Tested after NomeLocal, so a version of nothing but spaces also becomes PADRAO, and a
    // model's unnamed versions share one row.
    if (nome.isEmpty())
        nome = QStringLiteral("PADRAO");
    return devolve(m_versoes, chave({QString::number(iCodMontadora), QString::number(iCodModelo), nome}),
                   QStringLiteral("TAB_VERSAO_VEICULO"), QStringLiteral("CM_COD_VERSAO"),
                   QStringLiteral("SELECT FIRST 1 CM_COD_VERSAO FROM TAB_VERSAO_VEICULO WHERE CM_COD_MONTADORA = :MONTADORA "
                                  "AND CM_COD_MODELO = :MODELO AND CM_VERSAO = :NOME ORDER BY CM_COD_VERSAO"),
                   QStringLiteral("INSERT INTO TAB_VERSAO_VEICULO (CM_COD_VERSAO, CM_COD_MODELO, CM_COD_MONTADORA, "
                                  "CM_VERSAO) VALUES (:CHAVE, :MODELO, :MONTADORA, :NOME)"),
                   {{QStringLiteral("MODELO"), iCodModelo},
                    {QStringLiteral("MONTADORA"), iCodMontadora},
                    {QStringLiteral("NOME"), nome}});
}

// The version's code comes before the model's here, the reverse of DevolveVersao's order of codes.
// Both are int, so swapped arguments would compile without a warning.
bool TAtuTabelaVeiculos::CadastraVeiculo(const QString& sTipo, int iCodMontadora, int iCodVersao, int iCodModelo)
{
    // A vehicle row has no code to hand back; the cache only says it is there now.
    const int antes = m_veiculos.size();
    const int codigo = devolve(
        m_veiculos, chave({sTipo, QString::number(iCodMontadora), QString::number(iCodModelo), QString::number(iCodVersao)}),
        QStringLiteral("TAB_VEICULOS"), QStringLiteral("CM_COD_VEICULO"),
        QStringLiteral("SELECT FIRST 1 CAST(-1 AS INTEGER) FROM TAB_VEICULOS WHERE CM_TIPO_VEICULO = :TIPO AND CM_COD_MONTADORA = :MONTADORA "
                       "AND CM_COD_MODELO = :MODELO AND CM_COD_VERSAO = :VERSAO"),
        QStringLiteral("INSERT INTO TAB_VEICULOS (CM_COD_VEICULO, CM_COD_MONTADORA, CM_COD_MODELO, CM_COD_VERSAO, "
                       "CM_TIPO_VEICULO) VALUES (:CHAVE, :MONTADORA, :MODELO, :VERSAO, :TIPO)"),
        {{QStringLiteral("TIPO"), sTipo},
         {QStringLiteral("MONTADORA"), iCodMontadora},
         {QStringLiteral("MODELO"), iCodModelo},
         {QStringLiteral("VERSAO"), iCodVersao}});
    // Three outcomes: a cached vehicle leaves the size unchanged; one found in the table grows the
    // cache but brings the constant -1; an inserted one grows it and brings a key of at least 1.
    // Just the last gives true.
    return m_veiculos.size() > antes && codigo > 0;
}

TAtuTabelaVeiculos::TResultado TAtuTabelaVeiculos::Atualiza(const QStringList& montadoras, bool bCarros, bool bMotos,
                                                            bool bCaminhoes, const Progresso& progresso)
{
    IMensagens& msg = m_p.Mensagens();
    // Cleared before the checks and set again only after the commit, so a refused or failed run
    // leaves 0.
    iCadastrados = 0;
    if (montadoras.isEmpty()) {
        msg.Aviso(QStringLiteral("Nenhuma montadora selecionada."), QStringLiteral("Aviso"));
        return TResultado::SemMontadora;
    }
    if (!bCarros && !bMotos && !bCaminhoes) {
        msg.Aviso(QStringLiteral("Necessário seleciona ao menos um TIPO de veículo."), QStringLiteral("Aviso"));
        return TResultado::SemTipo;
    }
    const QStringList tipos = ListaTipos(bCarros, bMotos, bCaminhoes);
    // Only the ticked makers, by their exact names: a maker is never brought in because its name
    // happens to be part of another's.
    const QSet<QString> marcadas(montadoras.cbegin(), montadoras.cend());
    // Going through the set drops repeated names; the order of the list is unspecified.
    const QStringList lista(marcadas.cbegin(), marcadas.cend());

    esqueceCache();
    // Holds the failure past the end of the try block, so the unit of work is already closed when
    // the log is written and the notice waits for the user.
    QString erro;
    int cadastrados = 0;
    try {
        // A fresh connection: the one made at opening may have timed out while the user chose.
        if (!m_fonte.Conecta(TConexaoOnline::DoPrincipal(m_p)))
            throw TErroBanco(m_fonte.Erro());
        qint64 total = 0;
        if (!m_fonte.ContaFipe(tipos, lista, total))
            throw TErroBanco(m_fonte.Erro());
        if (progresso)
            progresso(0, total);

        // All the rows of one run or none: a failure part-way leaves the table as it was.
        TUnitOfWork uow(m_p.DBAUTO());
        qint64 feitos = 0;
        QString erroLocal;
        // A database refusal is kept in erroLocal and turned into false, so no exception passes
        // through the source's reading loop.
        const bool lido = m_fonte.LeFipe(tipos, lista, [&](const TLinhaFipe& l) {
            try {
                // The maker is compared again by exact name, whatever the remote comparison let
                // through. A row whose model is blank once normalised is skipped, yet still counts
                // as progress.
                if (marcadas.contains(l.sMontadora) && !NomeLocal(l.sModelo, kTamModelo).isEmpty()) {
                    const int montadora = DevolveMontadora(l.sMontadora);
                    const int modelo = DevolveModelo(l.sModelo, montadora);
                    const int versao = DevolveVersao(l.sVersao, modelo, montadora);
                    if (CadastraVeiculo(l.sTipo, montadora, versao, modelo))
                        ++cadastrados;
                }
            } catch (const TErroBanco& e) {
                erroLocal = e.Mensagem();
                return false;
            }
            ++feitos;
            if (progresso)
                progresso(feitos, std::max(total, feitos));
            // The remote table may grow after the count: with a total of 100, row 101 is reported
            // as 101 of 101, never beyond the total.
            return true;
        });
        // Tested before lido, because a local refusal is what stopped the reading and its own text
        // is the one to report.
        if (!erroLocal.isEmpty())
            throw TErroBanco(erroLocal);
        if (!lido)
            throw TErroBanco(m_fonte.Erro());
        uow.Confirma();
    } catch (const TErroBanco& e) {
        erro = e.Mensagem();
    }
    m_fonte.Desconecta();
    // After a rollback these codes could name rows that were never kept.
    esqueceCache();
    if (!erro.isEmpty()) {
        m_p.RegistraLOG(QStringLiteral("ATUALIZAR TABELA DE VEICULOS"), erro);
        msg.Aviso(kFalhaAtuTabelaVeiculos, QStringLiteral("Aviso"));
        return TResultado::Falha;
    }
    iCadastrados = cadastrados;
    msg.Aviso(QStringLiteral("Foram cadastrados ") + QString::number(cadastrados) + QStringLiteral(" veículos."),
              QStringLiteral("Aviso"));
    return TResultado::Feito;
}
