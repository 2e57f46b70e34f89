/*
 * Keeps the delivery and pick-up places a document can name: one class edits a single place, the
 * other lists places and remembers the chosen key. A flag given at construction or at loading
 * picks the table and key column, so both kinds share the same code. When editing, Abre sets the
 * key parameter and the new-row defaults before it reads, and the save then passes through
 * antesDeSalvar, which normalises the document number and postal code before judging them. When
 * listing, Carrega must run first, since the deletion and the reload after it reuse the kind and
 * party it stored.
 */
#include "fiscal/nfe/preparacao/LocaisNFe.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "ui/ModeloConsulta.h"
#include "ui/RegistroCadastro.h"

#include <QSqlQuery>

namespace {

const QString kTabEntregaLocais = QStringLiteral("TAB_LOC_ENTRG");
const QString kChaveEntregaLocais = QStringLiteral("CM_COD_LOC");
const QString kTabRetiradaLocais = QStringLiteral("TAB_LOC_RETIR");
const QString kChaveRetiradaLocais = QStringLiteral("CM_COD_RETIR");
const QString kPessoaFisicaLocais = QStringLiteral("F");

// Columns the register reads and writes besides the key. The pick-up table is given no party
// columns, so nothing may set CM_COD_CLI or CM_COD_FOR on a pick-up place.
QStringList colunasLocais(bool bRetirada)
{
    QStringList l = QStringLiteral("CM_FIS_JUR CM_CNPJ CM_CEP CM_END CM_NUM_END CM_CMPL CM_BAI CM_CID CM_COD_MUN CM_UF")
                        .split(QLatin1Char(' '));
    if (!bRetirada)
        l << QStringLiteral("CM_COD_CLI") << QStringLiteral("CM_COD_FOR");
    return l;
}

// The key column serves as key, sort order and filter, for example "CM_COD_LOC = :COD". The
// parameter starts at -1, a key no stored place is expected to have, so the register holds no row
// until Abre supplies one.
TDefCadastro definicaoLocais(bool bRetirada)
{
    const QString& chave = bRetirada ? kChaveRetiradaLocais : kChaveEntregaLocais;
    return {bRetirada ? kTabRetiradaLocais : kTabEntregaLocais, chave, colunasLocais(bRetirada), chave,
            chave + QStringLiteral(" = :COD"), {{QStringLiteral("COD"), -1}}};
}

} // namespace

// The lambdas set here capture this, so the object has to stay where it was built for as long as
// the register or the lookup may call them.
TLocalNFe::TLocalNFe(TDMPrincipal& principal, bool bRetirada)
    : m_p(principal), m_bRetirada(bRetirada), m_cad(principal, definicaoLocais(bRetirada))
{
    Pesquisa = [this](const QString& sCEP) { return m_p.PesquisaCEP(sCEP); };
    // The order of the checks is the form's, top to bottom.
    m_cad.Obrigatorio(QStringLiteral("CM_END"), s("O endereço deve ser preenchido."));
    m_cad.Obrigatorio(QStringLiteral("CM_NUM_END"), s("O número do endereço deve ser preenchido."));
    m_cad.Obrigatorio(QStringLiteral("CM_BAI"), s("O bairro deve ser preenchido."));
    m_cad.Obrigatorio(QStringLiteral("CM_CID"), s("O município deve ser informado."));
    // Runs as part of the save; a returned text refuses it and an empty one lets it go on.
    m_cad.AntesDeSalvar = [this](TCadastro&) { return antesDeSalvar(); };
    m_cad.PerguntaFechar = bRetirada
                               ? s("As alterações do LOCAL de RETIRADA não foram salvas. Deseja salvar as alterações?")
                               : s("As alterações do LOCAL de ENTREGA não foram salvas. Deseja salvar as alterações?");
    const char* const rotulos[][2] = {
        {"CM_CNPJ", "CPF/CNPJ"}, {"CM_CEP", "CEP"},   {"CM_END", "Logradouro"},  {"CM_NUM_END", "Nº"},
        {"CM_CMPL", "Complemento"}, {"CM_BAI", "Bairro"}, {"CM_CID", "Município"}, {"CM_UF", "UF"},
    };
    for (const auto& r : rotulos)
        m_cad.Rotulo(QString::fromLatin1(r[0]), s(r[1]));
}

const QString& TLocalNFe::Tabela() const
{
    return m_bRetirada ? kTabRetiradaLocais : kTabEntregaLocais;
}

const QString& TLocalNFe::ColunaChave() const
{
    return m_bRetirada ? kChaveRetiradaLocais : kChaveEntregaLocais;
}

bool TLocalNFe::Abre(int iCod, int iCodCli, int iCodFor, const QString& sUf)
{
    // Zero and negative codes all become -1, which leaves the list empty before a new row is
    // started.
    m_cad.DefineParametro(QStringLiteral("COD"), iCod > 0 ? iCod : -1);
    // Set again on each opening because it holds this call's party and state by value; a leftover
    // one would give a new place the previous caller's customer. It has to be in place before Novo
    // inserts the row.
    m_cad.AposInserir = [this, iCodCli, iCodFor, sUf](TCadastro& c) {
        // An unknown state is stored as null rather than as an empty text.
        c.DefineValor(QStringLiteral("CM_UF"), sUf.isEmpty() ? QVariant() : QVariant(sUf));
        c.DefineValor(QStringLiteral("CM_FIS_JUR"), kPessoaFisicaLocais);
        if (!m_bRetirada) {
            c.DefineValor(QStringLiteral("CM_COD_CLI"), iCodCli);
            c.DefineValor(QStringLiteral("CM_COD_FOR"), iCodFor);
        }
    };
    m_cad.Abre();
    // The count is tested first because the place may have been deleted since its code was read;
    // the caller then gets false and no row enters edit.
    if (iCod > 0)
        return m_cad.Quantidade() > 0 && m_cad.Edita();
    return m_cad.Novo();
}

QString TLocalNFe::MascaraDocumento(const QString& sFisJur)
{
    // The part after the semicolon is Qt's blank character, so untyped positions show as
    // underscores.
    return sFisJur.trimmed() == kPessoaFisicaLocais ? QStringLiteral("999.999.999-99;_") : Texto::MascaraCnpj();
}

// Normalises first and checks afterwards, so the check digits are computed on the bare characters.
// A postal code typed as 01310-100 is stored as 01310100.
QString TLocalNFe::antesDeSalvar()
{
    // The masks show punctuation; the documents read the digits (and a CNPJ's capitals).
    for (const char* c : {"CM_CNPJ", "CM_CEP"}) {
        const QString coluna = QString::fromLatin1(c);
        const QString d = qstrcmp(c, "CM_CNPJ") == 0 ? Texto::SoCaracteresCnpj(Texto(coluna)) : TRegistroCadastro::Digitos(Texto(coluna));
        // A value that is already bare is not written again, and one holding nothing but
        // punctuation becomes null, so it is refused below as not filled in.
        if (d != Texto(coluna))
            m_cad.DefineValor(coluna, d.isEmpty() ? QVariant() : QVariant(d));
    }
    const QString doc = Texto(QStringLiteral("CM_CNPJ"));
    // Names the field at fault before the checks, so that each early return below leaves it set;
    // it is cleared once they have all passed.
    m_cad.RecusaNoCampo(QStringLiteral("CM_CNPJ"));
    if (doc.isEmpty())
        return s("O CPF/CNPJ deve ser preenchido.");
    // Whatever is not "F", an empty kind included, is checked as a CNPJ, the same split
    // MascaraDocumento makes. Trimming lets a space-padded "F" match.
    if (Texto(QStringLiteral("CM_FIS_JUR")).trimmed() != kPessoaFisicaLocais) {
        if (!Texto::Cnpj(doc))
            return s("O CNPJ informado não é valido.");
    } else if (!Texto::Cpf(doc))
        return s("O CPF informado não é valido.");
    m_cad.RecusaNoCampo(QString());
    return QString();
}

bool TLocalNFe::PesquisaCEPLocal()
{
    // The replacement question depends on the street or the district being filled; a place holding
    // just a city or a state does not count as having an address.
    const std::optional<TEnderecoCEP> achado =
        TRegistroCadastro::ConsultaCEP(m_p, Pesquisa, Texto(QStringLiteral("CM_CEP")),
                                       !Texto(QStringLiteral("CM_END")).trimmed().isEmpty() || !Texto(QStringLiteral("CM_BAI")).trimmed().isEmpty(),
                                       s("As informações existentes (Endereço, Bairro, Cidade e UF) serão substituídas.\rDeseja continuar?"),
                                       QStringLiteral("CM_CEP"), sCampoFoco);
    if (!achado)
        return false;
    DefineValor(QStringLiteral("CM_UF"), achado->sUF);
    DefineValor(QStringLiteral("CM_BAI"), achado->sBairro.toUpper());
    DefineValor(QStringLiteral("CM_END"), achado->sRua);
    // A city the municipality table does not know keeps the code the place had.
    if (const std::optional<TMunicipio> mun = m_p.DevolveCodMunIBGE(achado->sCidade, achado->sUF)) {
        DefineValor(QStringLiteral("CM_CID"), mun->nome);
        DefineValor(QStringLiteral("CM_COD_MUN"), mun->ibge);
    } else
        DefineValor(QStringLiteral("CM_CID"), achado->sCidade);
    sCampoFoco = QStringLiteral("CM_NUM_END");
    return true;
}

void TLocalNFe::AplicaMunicipioLocal(const TMunicipio& municipio)
{
    // State, name and code are set together, because a code left from another city would
    // contradict the name beside it.
    DefineValor(QStringLiteral("CM_UF"), municipio.uf);
    DefineValor(QStringLiteral("CM_CID"), municipio.nome);
    DefineValor(QStringLiteral("CM_COD_MUN"), municipio.ibge);
}

// ---- selection ----------------------------------------------------------------------------------

TSelLocaisNFe::TSelLocaisNFe(TDMPrincipal& principal) : m_p(principal), m_modelo(std::make_unique<TModeloConsulta>())
{
}

TSelLocaisNFe::~TSelLocaisNFe() = default;

void TSelLocaisNFe::Carrega(bool bRetirada, int iCodCli, int iCodFor)
{
    // Kept so that Exclui can delete from the right table and read the same list again.
    m_bRetirada = bRetirada;
    m_iCodCli = iCodCli;
    m_iCodFor = iCodFor;
    // Values are bound by position: these two words belong to the markers in the column list, so
    // the party code must be appended after them.
    QVariantList valores{s("Física"), s("Jurídica")};
    // The column order must match the enum in the header. The casts give the two markers a type,
    // and ten characters are enough for "Jurídica".
    QString sql = QStringLiteral(
        "SELECT CM_UF, CM_CID, CM_BAI, CM_END, CM_NUM_END, CM_CMPL, "
        "IIF(CM_FIS_JUR = 'F', CAST(? AS VARCHAR(10)), CAST(? AS VARCHAR(10))), CM_CNPJ, %1 FROM %2");
    // The two zeros stand in for the party columns, which keeps the key at ColCodigo and the
    // column count equal for both kinds.
    if (bRetirada)
        sql = sql.arg(QStringLiteral("CM_COD_RETIR, 0, 0"), kTabRetiradaLocais) + QStringLiteral(" ORDER BY CM_COD_RETIR");
    else {
        sql = sql.arg(QStringLiteral("CM_COD_LOC, CM_COD_CLI, CM_COD_FOR"), kTabEntregaLocais);
        // A document of a customer lists its places; one without lists its supplier's (0 when it
        // has none either).
        if (iCodCli > 0) {
            sql += QStringLiteral(" WHERE CM_COD_CLI = ?");
            valores << iCodCli;
        } else {
            sql += QStringLiteral(" WHERE CM_COD_FOR = ?");
            // A negative supplier code is read as 0, so -1 and 0 list the same places.
            valores << qMax(iCodFor, 0);
        }
        sql += QStringLiteral(" ORDER BY CM_COD_LOC");
    }
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& v : valores)
        q.addBindValue(v);
    Executa(q);
    m_modelo->setQuery(std::move(q));
    const char* const titulos[] = {"UF", "Município", "Bairro", "Logradouro", "Nº", "Complemento", "Pessoa", "CNPJ/CPF"};
    // Stops before ColCodigo, so the titles must number exactly ColCodigo, now 8; a new visible
    // column needs a title, an enum entry and a place in the SELECT.
    for (int i = 0; i < ColCodigo; ++i)
        m_modelo->setHeaderData(i, Qt::Horizontal, s(titulos[i]));
}

int TSelLocaisNFe::Linhas() const
{
    return m_modelo->rowCount();
}

int TSelLocaisNFe::Codigo(int linha) const
{
    return m_modelo->index(linha, ColCodigo).data().toInt();
}

int TSelLocaisNFe::CodCli(int linha) const
{
    return m_modelo->index(linha, ColCodCli).data().toInt();
}

int TSelLocaisNFe::CodFor(int linha) const
{
    return m_modelo->index(linha, ColCodFor).data().toInt();
}

bool TSelLocaisNFe::TemLinha(int linha)
{
    // Rows count from 0, so with 3 rows 0 to 2 pass, while -1, the usual row of an invalid index,
    // gets the notice.
    if (linha >= 0 && linha < Linhas())
        return true;
    m_p.Mensagens().Aviso(s("Nenhum local selecionado."), QStringLiteral("Aviso"));
    return false;
}

bool TSelLocaisNFe::Seleciona(int linha)
{
    if (!TemLinha(linha))
        return false;
    // Holds the place's key and not its row number, which may change whenever the list is loaded
    // again.
    m_escolha = Codigo(linha);
    return true;
}

bool TSelLocaisNFe::Exclui(int linha)
{
    if (!TemLinha(linha))
        return false;
    if (!m_p.Mensagens().Pergunta(s("Deseja excluir o local selecionado?"), QStringLiteral("Pergunta")))
        return false;
    // The key is taken from the model here, before Carrega replaces the rows it is read from.
    ExecutaComando(m_p.DBAUTO(),
                   m_bRetirada ? QStringLiteral("DELETE FROM TAB_LOC_RETIR WHERE CM_COD_RETIR = ?")
                               : QStringLiteral("DELETE FROM TAB_LOC_ENTRG WHERE CM_COD_LOC = ?"),
                   {Codigo(linha)});
    m_p.Mensagens().Informacao(s("Local excluído com sucesso."), kInformacao);
    Carrega(m_bRetirada, m_iCodCli, m_iCodFor);
    return true;
}
