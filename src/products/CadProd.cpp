#include "products/CadProd.h"
#include "products/SufixosAdiados.h"

#include "database/Colunas.h"
#include "database/ErroBanco.h"
#include "database/Preparados.h"
#include "database/UnitOfWork.h"
#include "products/CadProdRapido.h"
#include "ui/Cadastro.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "context/RegrasUnicas.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QRegularExpression>
#include <QSqlField>
#include <QSqlQuery>

#include <cmath>
#include <utility>

namespace {

const QString kTabelaCadProd = QStringLiteral("TAB_CAD_PROD");
const QString kChaveCadProd = QStringLiteral("CM_COD_EST");
const QString kGeral = QStringLiteral("GERAL");
const QString kSped = QStringLiteral("SPED && SINTEGRA");

// Kept by the stock movements of other windows and stations: never written back by an edit.
const QStringList kEstoque = {QStringLiteral("CM_QTD_EST"), QStringLiteral("CM_QTD_RSV"), QStringLiteral("CM_QTD_DSP"),
                              QStringLiteral("CM_ENT_EST"), QStringLiteral("CM_SAI_EST")};

const QStringList& kPrecos = TCadProd::ColunasPreco();

// What a duplicate takes from its source; everything else keeps the defaults of a new product.
const QStringList kCopiados = {
    QStringLiteral("CM_DES_PROD"), QStringLiteral("CM_APL_PROD"), QStringLiteral("CM_APL_ICA"), QStringLiteral("CM_UNI_DAD"),
    QStringLiteral("CM_IPPT"),     QStringLiteral("CM_LOC_EST"),  QStringLiteral("CM_OBS"),     QStringLiteral("CM_TRI_BUT"),
    QStringLiteral("CM_CST"),      QStringLiteral("CM_NCM"),      QStringLiteral("CM_CLS_FSC"), QStringLiteral("CM_VAL_CMP"),
    QStringLiteral("CM_ACR_CMP"),  QStringLiteral("CM_VAL_CUST"), QStringLiteral("CM_POR_LCR"), QStringLiteral("CM_VAL_VND"),
    QStringLiteral("CM_DES_VRJ"),  QStringLiteral("CM_VAL_VRJ"),  QStringLiteral("CM_PESO"),    QStringLiteral("CM_MIN_EST"),
    QStringLiteral("CM_MAX_EST"),  QStringLiteral("CM_CSOSN"),    QStringLiteral("CM_COD_FAB"), QStringLiteral("CM_COD_GRP"),
    QStringLiteral("CM_COD_SUB"),  QStringLiteral("CM_COD_LOC"),  QStringLiteral("CM_COD_ALQ"),  QStringLiteral("CM_ORI_GEM"),
};

// Columns of the standard ICMS situation copied into a new product, value for value.
const char* const kColunasTrib =
    "CM_TIP_SITU, CM_COD_SITU, CM_ALQ_CRED, CM_MOD_BC_ICMS_ST, CM_PER_REDU_BC_ICMS_ST, CM_PER_ADI_BC_ICMS_ST, "
    "CM_ALQ_ICMS_ST, CM_MOD_BC_ICMS, CM_PER_REDU_BC_ICMS, CM_ALQ_ICMS, CM_BC_ICMS_OPE_PROP, CM_MOT_IVO_DESO_ICMS, "
    "CM_UF_ICMS_ST";
const char* const kColunasAplicacao =
    "CM_COD_SV, CM_COD_MONTADORA, CM_COD_MODELO, CM_COD_VERSAO, CM_COD_COR, CM_COD_COMBUSTIVEL, CM_COD_MOTOR, "
    "CM_COD_TRANSMISSAO, CM_ANO_DE, CM_ANO_ATE";

const QString kInativoEdicao = s("Esse produto está INATIVO. Para ativar esse produto desmarque a opção PRODUTO INATIVO.");
const QString kInativoFuncao = s("Esse produto está INATIVO. Para utilizar essa função você deve ativar esse produto "
                                 "desmarcando a opção PRODUTO INATIVO.");
const QString kSemProduto = s("Cadastre um produto antes de utilizar essa função.");
const QString kNaoSalvouCadProd = s("Não foi possível salvar o registro, tente novamente.");

// The codes that may not repeat, checked before the save. The shop's code is held by the unique
// index of its key column as well (scripts 0620-0623), when another station stored it after the
// check; the others are the register's checks only (catalogues loaded in bulk repeat them).
struct TCodigoUnicoCadProd {
    const char* coluna;
    const char* indice; // nullptr: no index holds it
    const char* mensagem;
};
const TCodigoUnicoCadProd kCodigosUnicosCadProd[] = {
    {"CM_COD_AUT", "UNQ_CAD_PROD_AUT", "Código da LOJA repetido.\rO código da LOJA não pode repetir."},
    {"CM_COD_FOR", nullptr, "Código do FABRICANTE repetido.\rO código do FABRICANTE não pode repetir."},
    {"CM_COD_BAR", nullptr, "Código de BARRAS repetido.\rO código de BARRAS não pode repetir."},
};

// The captions of the register's fields, for the notice of a value the column cannot keep.
const QHash<QString, QString>& rotulosCadProd()
{
    static const QHash<QString, QString> r = {
        {QStringLiteral("CM_DES_PROD"), s("Descrição do Produto")},
        {QStringLiteral("CM_APL_PROD"), QStringLiteral("Apelido")},
        {QStringLiteral("CM_UNI_DAD"), QStringLiteral("Unidade")},
        {QStringLiteral("CM_LOC_EST"), s("Localização")},
        {QStringLiteral("CM_PESO"), QStringLiteral("Peso(Kg)")},
        {QStringLiteral("CM_LMB_REV"), QStringLiteral("Lembrete em dias")},
        {QStringLiteral("CM_OBS"), s("Observações")},
        {QStringLiteral("CM_COD_ORG"), QStringLiteral("Montadora")},
        {QStringLiteral("CM_COD_AUT"), QStringLiteral("Loja")},
        {QStringLiteral("CM_COD_FOR"), QStringLiteral("Fabricante")},
        {QStringLiteral("CM_COD_BAR"), s("Cód. Barras")},
        {QStringLiteral("CM_MIN_EST"), s("Quantidade Mínima")},
        {QStringLiteral("CM_MAX_EST"), s("Quantidade Máxima")},
        {QStringLiteral("CM_QTD_EST"), QStringLiteral("Em Estoque")},
        {QStringLiteral("CM_VAL_CMP"), QStringLiteral("Valor de Compra")},
        {QStringLiteral("CM_ACR_CMP"), s("Acréscimo % sobre a compra")},
        {QStringLiteral("CM_VAL_CUST"), QStringLiteral("Valor de Custo")},
        {QStringLiteral("CM_POR_LCR"), s("Acréscimo % de lucro")},
        {QStringLiteral("CM_VAL_VND"), QStringLiteral("Valor de Venda")},
        {QStringLiteral("CM_DES_VRJ"), QStringLiteral("Desconto %")},
        {QStringLiteral("CM_VAL_VRJ"), QStringLiteral("Valor de Venda 2")},
        {QStringLiteral("CM_CFOP_ENT"), QStringLiteral("CFOP de Entrada")},
        {QStringLiteral("CM_POR_CNT_TRIB"), QStringLiteral("% aproximada de tributos")},
    };
    return r;
}

bool identificadorCadProd(const QString& nome)
{
    static const QRegularExpression re(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    return re.match(nome).hasMatch();
}

bool nuloOuVazio(const QVariant& v)
{
    return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

// Inserts a row keyed by Incrementa, retrying on a key another station took; throws on failure.
void insereComChave(TDMPrincipal& p, const QString& tabela, const QString& campo, const QString& sql,
                    const QVariantMap& parametros)
{
    QString erro;
    if (p.InsereIncrementa(tabela, campo, sql, parametros, &erro) <= 0)
        throw TErroBanco(erro.isEmpty() ? kNaoSalvouCadProd : erro);
}

} // namespace

// What a run of new products reads once and prepares once (TCadProd::IniciaLote).
struct TLoteCadProd {
    explicit TLoteCadProd(const QSqlDatabase& db) : consultas(db) {}
    TPreparados consultas;
    QDate data;                // CM_DAT_EST of every product of the run
    QVariantList trib;         // the standard ICMS template row (kColunasTrib); empty when none
    QVariantList cfop;         // the standard CFOP template row (CM_CFOP, CM_DES_CRI); empty when none
    QList<int> colunas;        // the positions of the row's columns an insert may write, the key's apart
    // The insert of a set of columns ('1' bound, '2' constant): its single text, and the text of a
    // block of nBloco of them in one statement (none when it would be too long).
    struct TInsercao {
        QString sql;
        QString bloco;
        int nBloco = 0;
    };
    QHash<QByteArray, TInsercao> insercoes;
    // The products saved whose rows wait to be written together, all of the same set of columns.
    QByteArray pendenteDe;
    QList<QVariantList> pendentes;
    void gravaPendentes();
    struct TConstante {
        QVariant valor; // the run's default of the column
        QString texto;  // the same as a constant of the statement's text; empty when it has none
    };
    QList<TConstante> constantes; // by position in colunas
    // What the model itself writes, by position in colunas ('0' nothing, '1' bound, '2' constant)
    // and its bound values; a product made from the model reads only the columns set since.
    QByteArray baseComValor;
    QVariantList baseValores;
    QList<int> naColuna; // by the row's position: its position in colunas, -1 for none
    QSqlRecord modelo;         // a new row with Insere's defaults, made at the run's first product
    QHash<QString, std::optional<Colunas::TColuna>> tipos; // each column set looked up once
    bool bFila = false;        // the products' suffixes wait in the queue for its worker
};

namespace {
// The table's column, looked up once for the run (the connection too: finding it by name takes
// a lock, and a run asks for its columns by the thousand).
const std::optional<Colunas::TColuna>& tipoNoLoteCadProd(TLoteCadProd& lote, TDMPrincipal& p, const QString& coluna)
{
    auto c = lote.tipos.constFind(coluna);
    if (c == lote.tipos.cend())
        c = lote.tipos.insert(coluna, Colunas::Coluna(p.DBAUTO(), kTabelaCadProd, coluna));
    return *c;
}

bool repetidoNoLoteCadProd(TLoteCadProd& lote, const QString& coluna, const QString& valor, int chave)
{
    // The run's products saved before it are looked at too.
    lote.gravaPendentes();
    return lote.consultas
        .Primeiro(QStringLiteral("SELECT FIRST 1 CM_COD_EST FROM TAB_CAD_PROD WHERE %1 = ? AND CM_COD_EST <> ?").arg(coluna),
                  {valor, chave})
        .isValid();
}

// A code another station stored meanwhile is told as the register tells it.
[[noreturn]] void recusaGravacaoCadProd(const TErroBanco& e)
{
    const QString indice = RegrasUnicas::IndiceRecusado(e.Mensagem());
    for (const TCodigoUnicoCadProd& c : kCodigosUnicosCadProd)
        if (c.indice && indice == QLatin1String(c.indice))
            throw TErroBanco(s(c.mensagem));
    throw e;
}
} // namespace

void TLoteCadProd::gravaPendentes()
{
    if (pendentes.isEmpty())
        return;
    const QList<QVariantList> linhas = std::exchange(pendentes, {});
    const TInsercao& ins = insercoes[pendenteDe];
    if (linhas.size() == ins.nBloco) {
        QVariantList v;
        for (const QVariantList& l : linhas)
            v << l;
        try {
            consultas.Consulta(ins.bloco, v);
            return;
        } catch (const TErroBanco&) {
            // The block was undone whole: the rows one by one tell which one fails, and why.
        }
    }
    try {
        for (const QVariantList& l : linhas)
            consultas.Consulta(ins.sql, l);
    } catch (const TErroBanco& e) {
        recusaGravacaoCadProd(e);
    }
}

TCadProd::TCadProd(TDMPrincipal& principal) : m_p(principal)
{
    m_vazio = m_p.DBAUTO().record(kTabelaCadProd);
    // A record finds a field by a search of its names: a run of products asks for them by the
    // thousand. Each column of a new row starts as a null of its own type.
    for (int i = 0; i < m_vazio.count(); ++i) {
        m_indices.insert(m_vazio.fieldName(i).toUpper(), i);
        m_vazio.setValue(i, QVariant(m_vazio.field(i).metaType()));
    }
}

// ---- the row -----------------------------------------------------------------------------------

bool TCadProd::Abre(int iCodEst)
{
    m_estado = TEstado::Navegando;
    bInsert = false;
    m_codOrigemDup = 0;
    m_codAberto = iCodEst;
    m_linha.clear();
    m_ordemDoVazio = false;
    m_gravada.clear();
    sDataEstoque.clear();
    // Reopening the record re-enables the four buttons; the navigation disables what leads past an end.
    Botoes = TBotoes{};
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT * FROM TAB_CAD_PROD WHERE CM_COD_EST = :CODEST"));
    q.bindValue(QStringLiteral(":CODEST"), iCodEst);
    Executa(q);
    if (!q.next())
        return false;
    m_linha = q.record();
    m_gravada = m_linha;
    const QDate dat = m_linha.value(QStringLiteral("CM_DAT_EST")).toDate();
    if (dat.isValid() && dat != QDate(1899, 12, 30))
        sDataEstoque = dat.toString(QStringLiteral("dd/MM/yyyy"));
    if (m_p.iCodLogado > 0 && m_p.PermissaoUsuario(m_p.iCodLogado, 52) == 1)
        bMostraCompra = false;
    return true;
}

int TCadProd::Codigo() const
{
    return m_linha.isEmpty() ? 0 : m_linha.value(posicao(kChaveCadProd)).toInt();
}

QVariant TCadProd::Valor(const QString& coluna) const
{
    const int i = m_linha.isEmpty() ? -1 : posicao(coluna);
    return i < 0 ? QVariant() : m_linha.value(i);
}

bool TCadProd::Inativo() const
{
    return Texto(QStringLiteral("CM_STA_TUS")).trimmed() == QLatin1String("IN");
}

QString TCadProd::Fabricante() const
{
    const QVariant fab = Valor(QStringLiteral("CM_COD_FAB"));
    if (nuloOuVazio(fab))
        return {};
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT CM_DES_FAB FROM TAB_CAD_FAB WHERE CM_COD_FAB = :FAB"));
    q.bindValue(QStringLiteral(":FAB"), fab.toInt());
    Executa(q);
    return q.next() ? q.value(0).toString() : QString();
}

QString TCadProd::NomeLocal() const
{
    const QVariant loc = Valor(QStringLiteral("CM_COD_LOC"));
    if (nuloOuVazio(loc) || loc.toInt() == -1)
        return {};
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT CM_DES_CRI FROM TAB_LOCAL_PROD WHERE CM_COD_LOCAL = :LOC"));
    q.bindValue(QStringLiteral(":LOC"), loc.toInt());
    Executa(q);
    return q.next() ? q.value(0).toString() : QString();
}

QVariant TCadProd::nulo(const QString& coluna) const
{
    return QVariant(m_vazio.field(indice(coluna)).metaType());
}

bool TCadProd::DefineCampo(const QString& coluna, const QVariant& valor)
{
    if (indice(coluna) < 0 || coluna == kChaveCadProd || kEstoque.contains(coluna) || !TemProduto())
        return false;
    if (kPrecos.contains(coluna) && !bAltValor)
        return false;
    // A subgroup is chosen among the subgroups of the row's group.
    if (coluna == QLatin1String("CM_COD_SUB") && !nuloOuVazio(valor) && !MostraSubgrupo())
        return false;
    QVariant v = valor;
    if (v.typeId() == QMetaType::QString && coluna != QLatin1String("CM_OBS") && coluna != QLatin1String("CM_APL_ICA"))
        v = v.toString().toUpper();
    if (nuloOuVazio(v))
        v = nulo(coluna);
    // What the column cannot keep is refused before an edit starts; a number typed as text is
    // read in the Brazilian form.
    if (!Cabe(coluna, v))
        return false;
    if (m_estado == TEstado::Navegando && !Edita())
        return false;
    if (coluna == QLatin1String("CM_COD_GRP") && m_linha.value(posicao(coluna)) != v)
        m_linha.setValue(QStringLiteral("CM_COD_SUB"), nulo(QStringLiteral("CM_COD_SUB")));
    m_linha.setValue(posicao(coluna), v);
    return true;
}

bool TCadProd::Cabe(const QString& coluna, QVariant& valor)
{
    // The description and the nickname are the product's names.
    const Colunas::TRegra regra = coluna == QLatin1String("CM_DES_PROD") || coluna == QLatin1String("CM_APL_PROD")
                                      ? Colunas::TRegra::Nome
                                      : Colunas::TRegra::Nenhuma;
    const QString rotulo = rotulosCadProd().value(coluna);
    bool aceito = false;
    if (m_lote) {
        // A run sets the same few columns of thousands of products.
        aceito = Colunas::Aceita(m_p.Mensagens(), tipoNoLoteCadProd(*m_lote, m_p, coluna), coluna, valor, rotulo, regra);
    } else {
        aceito = Colunas::Aceita(m_p.Mensagens(), m_p.DBAUTO(), kTabelaCadProd, coluna, valor, rotulo, regra);
    }
    if (aceito)
        return true;
    sCampoFoco = coluna;
    return false;
}

bool TCadProd::cabe(const QStringList& sPrimeiras, const QSqlRecord* conferida)
{
    QSqlRecord mudadas;
    if (conferida) {
        // Only what differs from the row already checked can fail; the rest passed. The
        // columns keep the row's order, so the first refused is the one a whole check finds.
        for (int i = 0; i < m_linha.count(); ++i)
            if (m_linha.value(i) != conferida->value(i) || (m_lote && sPrimeiras.contains(m_linha.fieldName(i))))
                mudadas.append(m_linha.field(i));
    }
    return avisaCabe(
        Colunas::VerificaRegistro(m_p.DBAUTO(), kTabelaCadProd, conferida ? mudadas : m_linha.Registro(), rotulosCadProd(), sPrimeiras));
}

bool TCadProd::cabeNoLote(const QStringList& sPrimeiras)
{
    // As cabe against the row before the save worked it out: sPrimeiras, then the columns the
    // save changed in the row's order, each against its column looked up once for the run.
    QList<int> ordem;
    for (const QString& c : sPrimeiras)
        if (const int i = posicao(c); i >= 0 && !ordem.contains(i))
            ordem << i;
    QList<int> mudadas = m_mexidas->mudadas;
    std::sort(mudadas.begin(), mudadas.end());
    for (const int i : std::as_const(mudadas))
        if (!ordem.contains(i))
            ordem << i;
    for (const int i : std::as_const(ordem)) {
        const QVariant v = m_linha.value(i);
        if (v.isNull())
            continue;
        const QString coluna = m_linha.fieldName(i);
        if (const std::optional<Colunas::TColuna>& tipo = tipoNoLoteCadProd(*m_lote, m_p, coluna))
            if (const Colunas::TResultado r = Colunas::Verifica(*tipo, v, rotulosCadProd().value(coluna)); !r.bAceito)
                return avisaCabe(r);
    }
    return true;
}

bool TCadProd::avisaCabe(const Colunas::TResultado& r)
{
    if (Colunas::Avisa(m_p.Mensagens(), r))
        return true;
    sCampoFoco = r.sColuna;
    sAbaFoco = r.sColuna == QLatin1String("CM_CFOP_ENT") ? kSped : kGeral;
    return false;
}

void TCadProd::poe(int i, const QVariant& valor)
{
    if (m_mexidas) {
        QVariant antes = m_linha.value(i);
        if (antes != valor && !m_mexidas->mudadas.contains(i))
            m_mexidas->mudadas << i;
        m_mexidas->antigos.append({i, std::move(antes)});
    }
    m_linha.setValue(i, valor);
}

bool TCadProd::bandeira(const char* coluna)
{
    return Texto::StringToBoolean(config(coluna));
}

QString TCadProd::config(const char* coluna)
{
    // Reread at every decision: another station may have changed the setting.
    m_p.AbreCfgGer();
    return m_p.QryCfgGer.Texto(QString::fromLatin1(coluna)).trimmed();
}

// ---- dataset events ----------------------------------------------------------------------------

bool TCadProd::Insere(const QString& sDest)
{
    if (m_estado != TEstado::Navegando)
        return false;
    if (m_lote && !m_lote->modelo.isEmpty()) {
        m_linha.AssumeModelo(m_lote->modelo); // a run's products start alike
        m_ordemDoVazio = true;
    } else {
        novaLinha();
    }
    sDestinacao = sDest.trimmed().isEmpty() ? QStringLiteral("VENDA") : sDest.trimmed();
    m_linha.setValue(posicao(QStringLiteral("CM_DESTINACAO")), sDestinacao);
    m_estado = TEstado::Inserindo;
    bInsert = false;
    bDuplicou = false;
    m_codOrigemDup = 0;
    // Every user prices the product he is creating; the right is applied again after the save.
    bAltValor = true;
    sDesAnt.clear();
    sCodAutAnt.clear();
    sCodForAnt.clear();
    sUnidAnt.clear();
    return true;
}

void TCadProd::novaLinha()
{
    m_linha = m_vazio;
    m_ordemDoVazio = true;
    for (const QString& c : kEstoque)
        m_linha.setValue(posicao(c), 0.0);
    for (const char* c : {"CM_VAL_CMP", "CM_POR_LCR", "CM_VAL_VND", "CM_VAL_VRJ", "CM_DES_VRJ", "CM_POR_CNT_TRIB"})
        m_linha.setValue(posicao(QString::fromLatin1(c)), 0.0);
    const auto texto = [this](const char* c, const char* v) { m_linha.setValue(posicao(QString::fromLatin1(c)), QString::fromLatin1(v)); };
    texto("CM_UNI_DAD", "UN");
    texto("CM_STA_TUS", "AT");
    texto("CM_TRI_BUT", "II");
    texto("CM_IPPT", "T");
    for (const char* c : {"CM_PIS_PDR", "CM_COFINS_PDR", "CM_PIS_ST_PDR", "CM_COFINS_ST_PDR", "CM_IPI_PDR"})
        texto(c, "N");
    texto("CM_FCP", "PADRAO");
    texto("CM_ICMS_INTER", "PADRAO");
    texto("CM_TIP_ITEM", "00");
    texto("CM_CFOP_ENT_PDR", "S");
    m_linha.setValue(posicao(QStringLiteral("CM_COD_LOC")), -1);
    m_linha.setValue(posicao(QStringLiteral("CM_LMB_REV")), 0);
    m_linha.setValue(posicao(QStringLiteral("CM_DAT_EST")), dataNova());
    if (m_lote)
        m_lote->modelo = m_linha;
}

bool TCadProd::Edita()
{
    return edita(false);
}

bool TCadProd::edita(bool bPeloStatus)
{
    if (m_estado != TEstado::Navegando)
        return true;
    if (m_linha.isEmpty())
        return false;
    if (!m_p.TemAutorizacao(123))
        return false;
    guardaAnteriores();
    // An inactive product changes only through its inactive box.
    if (!bPeloStatus && Inativo()) {
        m_p.Mensagens().Aviso(kInativoEdicao, kAviso);
        return false;
    }
    m_estado = TEstado::Editando;
    return true;
}

void TCadProd::guardaAnteriores()
{
    sDesAnt = Texto(QStringLiteral("CM_DES_PROD"));
    sCodAutAnt = Texto(QStringLiteral("CM_COD_AUT"));
    sCodForAnt = Texto(QStringLiteral("CM_COD_FOR"));
    sUnidAnt = Texto(QStringLiteral("CM_UNI_DAD"));
}

void TCadProd::Cancela()
{
    if (m_estado == TEstado::Navegando)
        return;
    m_linha = m_gravada;
    m_ordemDoVazio = false; // as read, perhaps in the order of an opened product
    m_estado = TEstado::Navegando;
    bInsert = false;
    m_codOrigemDup = 0;
}

void TCadProd::AtualizarRede()
{
    if (m_estado == TEstado::Navegando)
        Abre(m_codAberto);
}

bool TCadProd::PedeSalvar()
{
    if (m_estado == TEstado::Navegando)
        return true;
    return PedeSalvarAntes(m_p, [this] { return Salva(); });
}

bool TCadProd::VerificaSalvar()
{
    if (m_estado == TEstado::Navegando)
        return true;
    if (m_p.Mensagens().Pergunta(s("Deseja salvar as alterações no cadastro de produtos?"), QStringLiteral("Pergunta")))
        return Salva();
    Cancela();
    return true;
}

bool TCadProd::repetido(const QString& coluna, const QString& valor) const
{
    if (valor.trimmed().isEmpty() || !identificadorCadProd(coluna))
        return false;
    if (m_lote)
        return repetidoNoLoteCadProd(*m_lote, coluna, valor, Codigo());
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT FIRST 1 CM_COD_EST FROM TAB_CAD_PROD WHERE %1 = :VALOR AND CM_COD_EST <> :CHAVE").arg(coluna));
    q.bindValue(QStringLiteral(":VALOR"), valor);
    q.bindValue(QStringLiteral(":CHAVE"), Codigo());
    Executa(q);
    return q.next();
}

bool TCadProd::CodigoRepetido(const QString& coluna, const QString& sValor)
{
    QString msg;
    if (coluna == QLatin1String("CM_COD_AUT"))
        msg = s("Código da loja repetido.\rO código da loja não pode repetir");
    else if (coluna == QLatin1String("CM_COD_FOR"))
        msg = s("Código do fabricante repetido.\rO código do fabricante não pode repetir");
    else if (coluna == QLatin1String("CM_COD_BAR"))
        msg = s("Código de barras repetido.\rO código de barras não pode repetir.");
    else
        return false;
    if (!repetido(coluna, sValor))
        return false;
    m_p.Mensagens().Aviso(msg, kAviso);
    return true;
}

// ---- the save ----------------------------------------------------------------------------------

bool TCadProd::Salva()
{
    if (m_estado == TEstado::Navegando)
        return true;
    sCampoFoco.clear();
    sAbaFoco.clear();
    // The checks and the writes work on a copy: a refusal leaves the record exactly as typed.
    const QSqlRecord digitada = m_linha;
    const QString desAnt = sDesAnt, autAnt = sCodAutAnt, forAnt = sCodForAnt, unidAnt = sUnidAnt;
    const bool bNovo = m_estado == TEstado::Inserindo;
    try {
        bool novo = bNovo;
        if (!antesDoPost(novo)) {
            m_linha = digitada;
            return false;
        }
        // Read before the transaction: opening the settings may add late columns to their table.
        const bool bLoja = config("CM_CMP_BUS").toUpper() == QLatin1String("LOJA");
        {
            TUnitOfWork uow(m_p.DBAUTO());
            if (bNovo) {
                const int chave = m_p.Generator(QStringLiteral("GER_COD_ESTOQUE"));
                if (chave < 1) {
                    m_linha = digitada;
                    m_p.Mensagens().Aviso(kNaoSalvouCadProd, kAviso);
                    return false;
                }
                m_linha.setValue(kChaveCadProd, chave);
                // The rename copy has nothing to do after a first save.
                guardaAnteriores();
            }
            grava(bNovo);
            if (bNovo) {
                // A copy takes the ICMS/CSOSN and CFOP rows of the product it copies; the
                // templates only where that product had none.
                const TCopiasFiscais fiscais = m_codOrigemDup > 0 ? copiaDuplicacao(Codigo()) : TCopiasFiscais{};
                copiasDeNovo(Codigo(), !fiscais.bTrib, !fiscais.bCfop);
            } else {
                replica(bLoja);
                if (Texto(QStringLiteral("CM_DES_PROD")) != sDesAnt)
                    registra0205();
            }
            uow.Confirma();
        }
    } catch (const TErroBanco& e) {
        m_linha = digitada;
        sDesAnt = desAnt;
        sCodAutAnt = autAnt;
        sCodForAnt = forAnt;
        sUnidAnt = unidAnt;
        const QString indice = RegrasUnicas::IndiceRecusado(e.Mensagem());
        for (const TCodigoUnicoCadProd& c : kCodigosUnicosCadProd)
            if (c.indice && indice == QLatin1String(c.indice)) {
                m_p.Mensagens().Aviso(s(c.mensagem), kAviso);
                sCampoFoco = QString::fromLatin1(c.coluna);
                sAbaFoco = kGeral;
                return false;
            }
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return false;
    }
    const QString sDesAntigo = sDesAnt;
    const bool bDuplicado = bNovo && m_codOrigemDup > 0;
    m_estado = TEstado::Navegando;
    m_gravada = m_linha;
    m_codAberto = Codigo();
    m_codOrigemDup = 0;
    depoisDoPost(bNovo, sDesAntigo);
    if (bDuplicado)
        m_p.Mensagens().Aviso(s("Produto duplicado."), kAviso);
    return true;
}

bool TCadProd::antesDoPost(bool& bNovo)
{
    IMensagens& msg = m_p.Mensagens();
    const auto texto = [this](const char* c) { return m_linha.value(posicao(QString::fromLatin1(c))).toString(); };
    const auto recusa = [&](const QString& m, const char* campo, const QString& aba = {}) {
        msg.Aviso(m, kAviso);
        sCampoFoco = QString::fromLatin1(campo);
        sAbaFoco = aba;
        return false;
    };
    const auto define = [this](const char* c, const QVariant& v) {
        const QString coluna = QString::fromLatin1(c);
        poe(posicao(coluna), nuloOuVazio(v) ? nulo(coluna) : v);
    };

    // Every value typed fits its column before any is looked up or worked on. A run's new row
    // holds Insere's defaults and the values DefineCampo checked one by one under rules no
    // weaker, so it is not checked whole again for each of thousands of products.
    if (!(m_lote && m_codOrigemDup == 0) && !cabe())
        return false;
    // What is worked out below is checked again: the columns it changes. A run's save notes them
    // as it changes them (poe); any other save compares the row with this copy.
    const QSqlRecord conferida = m_mexidas ? QSqlRecord() : m_linha;
    const QString des = texto("CM_DES_PROD").trimmed();
    if (des.isEmpty())
        return recusa(s("A descrição do produto deve ser preenchida."), "CM_DES_PROD", kGeral);
    define("CM_DES_PROD", des);
    if (texto("CM_UNI_DAD").trimmed().isEmpty())
        return recusa(s("A unidade do produto deve ser preenchida."), "CM_UNI_DAD", kGeral);
    for (const TCodigoUnicoCadProd& c : kCodigosUnicosCadProd)
        if (repetido(QString::fromLatin1(c.coluna), texto(c.coluna)))
            return recusa(s(c.mensagem), c.coluna, kGeral);
    if (m_linha.value(posicao(QStringLiteral("CM_LMB_REV"))).toInt() < 0)
        return recusa(s("O lembrete de revisão não pode ser menor que zero."), "CM_LMB_REV", kGeral);

    // The whole chain once more, rounded to cents, then sale, purchase and cost cut to cents.
    const TPrecos p = RecalcProd(Precos());
    const double valores[] = {p.dValCmp, p.dAcrCmp, p.dValCust, p.dPorLcr, p.dValVnd, p.dDesVrj, p.dValVrj};
    for (int i = 0; i < kPrecos.size(); ++i) {
        // An empty add-on stays empty; an empty cost is stored as 0.
        if (kPrecos.at(i) == QLatin1String("CM_ACR_CMP") && m_linha.value(posicao(kPrecos.at(i))).isNull())
            continue;
        poe(posicao(kPrecos.at(i)), valores[i]);
    }

    bNovo = m_estado == TEstado::Inserindo;
    bInsert = bNovo;

    if (m_linha.value(posicao(QStringLiteral("CM_POR_CNT_TRIB"))).toDouble() < 0)
        return recusa(s("A % aproximada de tributos não pode ser menor que zero."), "CM_POR_CNT_TRIB", QStringLiteral("FISCAL"));
    if (!m_linha.value(posicao(QStringLiteral("CM_APL_ICA"))).isNull())
        define("CM_APL_ICA", TCadProdRapido::AplicacaoGravada(texto("CM_APL_ICA")));
    define("CM_COD_FOR_LMP", Texto::LimpaVazio(Texto::LimpaString(texto("CM_COD_FOR"))));
    define("CM_COD_AUT_LMP", Texto::LimpaVazio(Texto::LimpaString(texto("CM_COD_AUT"))));
    const bool bCfopPadrao = Texto::StringToBoolean(texto("CM_CFOP_ENT_PDR"));
    define("CM_CFOP_ENT_PDR", bCfopPadrao ? QStringLiteral("S") : QStringLiteral("N"));
    if (texto("CM_DESTINACAO").trimmed().isEmpty())
        define("CM_DESTINACAO", QStringLiteral("VENDA"));

    const QString sat = texto("CM_CFOP_SAT").trimmed();
    if (!sat.isEmpty()) {
        if (sat.size() != 4)
            return recusa(s("O CFOP do SAT CF-e, quando informado, deve conter 4 caracteres."), "CM_CFOP_SAT", QStringLiteral("FISCAL"));
        if (!Texto::SoDigitos(sat))
            return recusa(s("O CFOP do SAT CF-e, quando informado, deve conter apenas números."), "CM_CFOP_SAT", QStringLiteral("FISCAL"));
    }
    const QString ent = texto("CM_CFOP_ENT").trimmed();
    if (!ent.isEmpty()) {
        if (!QStringLiteral("123").contains(ent.at(0)))
            return recusa(s("CFOP de Entrada inválido!"), "CM_CFOP_ENT", kSped);
        if (ent.size() != 4)
            return recusa(s("O CFOP de Entrada deve conter 4 caracteres."), "CM_CFOP_ENT", kSped);
        if (!Texto::SoDigitos(ent))
            return recusa(s("O CFOP de Entrada deve conter apenas números."), "CM_CFOP_ENT", kSped);
    } else if (!bCfopPadrao) {
        return recusa(s("O CFOP de Entrada Específico deve ser preenchido!"), "CM_CFOP_ENT", kSped);
    }

    // A subgroup belongs to its group: none without one.
    const QVariant grp = m_linha.value(posicao(QStringLiteral("CM_COD_GRP")));
    const QVariant sub = m_linha.value(posicao(QStringLiteral("CM_COD_SUB")));
    if (grp.isNull())
        define("CM_COD_SUB", QVariant());
    if (!grp.isNull() && texto("CM_NCM").trimmed().isEmpty()) {
        QSqlQuery q(m_p.DBAUTO());
        if (sub.isNull()) {
            q.prepare(QStringLiteral("SELECT FIRST 1 CM_NCM FROM TAB_NCM_PDR WHERE CM_COD_GRP = :GRP AND CM_COD_SUB IS NULL "
                                     "ORDER BY CM_COD_NCM_PDR"));
        } else {
            q.prepare(QStringLiteral("SELECT FIRST 1 CM_NCM FROM TAB_NCM_PDR WHERE CM_COD_GRP = :GRP AND CM_COD_SUB = :SUB "
                                     "ORDER BY CM_COD_NCM_PDR"));
            q.bindValue(QStringLiteral(":SUB"), sub.toInt());
        }
        q.bindValue(QStringLiteral(":GRP"), grp.toInt());
        Executa(q);
        if (q.next())
            define("CM_NCM", q.value(0).toString().trimmed());
    }
    // And what the save worked out (the price chain, the cleaned codes) fits as well: the
    // columns changed since the check above, the prices first (in a run, every price: a price
    // may have come from the chain of SaiPreco, which checks nothing).
    return m_mexidas ? cabeNoLote(kPrecos) : cabe(kPrecos, &conferida);
}

void TCadProd::grava(bool bNovo)
{
    QStringList colunas, marcas;
    QVariantMap valores;
    for (int i = 0; i < m_linha.count(); ++i) {
        const QString coluna = m_linha.fieldName(i);
        if (coluna == kChaveCadProd || !identificadorCadProd(coluna))
            continue;
        if (!bNovo && kEstoque.contains(coluna))
            continue;
        if (bNovo && m_linha.value(i).isNull())
            continue;
        const QString marca = QStringLiteral("V%1").arg(valores.size());
        colunas << coluna;
        marcas << marca;
        valores.insert(marca, m_linha.value(i));
    }
    QSqlQuery q(m_p.DBAUTO());
    if (bNovo) {
        QStringList pontos;
        for (const QString& m : marcas)
            pontos << QLatin1Char(':') + m;
        q.prepare(QStringLiteral("INSERT INTO TAB_CAD_PROD (CM_COD_EST, %1) VALUES (:CHAVE, %2)")
                      .arg(colunas.join(QStringLiteral(", ")), pontos.join(QStringLiteral(", "))));
    } else {
        QStringList atribuicoes;
        for (int i = 0; i < colunas.size(); ++i)
            atribuicoes << colunas.at(i) + QStringLiteral(" = :") + marcas.at(i);
        q.prepare(QStringLiteral("UPDATE TAB_CAD_PROD SET %1 WHERE CM_COD_EST = :CHAVE").arg(atribuicoes.join(QStringLiteral(", "))));
    }
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        q.bindValue(QLatin1Char(':') + it.key(), it.value());
    q.bindValue(QStringLiteral(":CHAVE"), Codigo());
    Executa(q);
    // Another station may have deleted the product while it was being edited: an update that
    // reaches no row saved nothing and must not pass for a save.
    if (!bNovo && q.numRowsAffected() == 0)
        throw TErroBanco(s("Esse produto foi excluído em outra estação; as alterações não foram salvas."));
}

void TCadProd::copiasDeNovo(int chave, bool bTrib, bool bCfop)
{
    // The standard ICMS situation and CFOP of a new product: the first template row of each.
    QSqlQuery q(m_p.DBAUTO());
    if (bTrib)
        Executa(q, QStringLiteral("SELECT FIRST 1 %1 FROM TAB_TRIB_PROD WHERE CM_COD_EST = -5 ORDER BY CM_COD_TRIB_PROD")
                       .arg(QString::fromLatin1(kColunasTrib)));
    if (bTrib && q.next()) {
        const QStringList cols = QString::fromLatin1(kColunasTrib).split(QStringLiteral(", "));
        QVariantMap v{{QStringLiteral("EST"), chave}};
        QStringList marcas;
        for (int i = 0; i < cols.size(); ++i) {
            v.insert(QStringLiteral("C%1").arg(i), q.value(i));
            marcas << QStringLiteral(":C%1").arg(i);
        }
        insereComChave(m_p, QStringLiteral("TAB_TRIB_PROD"), QStringLiteral("CM_COD_TRIB_PROD"),
                       QStringLiteral("INSERT INTO TAB_TRIB_PROD (CM_COD_TRIB_PROD, CM_COD_EST, CM_ICMS_PDR, %1) "
                                      "VALUES (:CHAVE, :EST, 'S', %2)")
                           .arg(QString::fromLatin1(kColunasTrib), marcas.join(QStringLiteral(", "))),
                       v);
    }
    if (!bCfop)
        return;
    QSqlQuery c(m_p.DBAUTO());
    Executa(c, QStringLiteral("SELECT FIRST 1 CM_CFOP, CM_DES_CRI FROM TAB_CFOP_PROD WHERE CM_COD_EST = -5 ORDER BY CM_COD_CFOP_PROD"));
    if (c.next())
        insereComChave(m_p, QStringLiteral("TAB_CFOP_PROD"), QStringLiteral("CM_COD_CFOP_PROD"),
                       QStringLiteral("INSERT INTO TAB_CFOP_PROD (CM_COD_CFOP_PROD, CM_COD_EST, CM_CFOP, CM_DES_CRI, CM_CFOP_PDR) "
                                      "VALUES (:CHAVE, :EST, :CFOP, :DES, 'S')"),
                       {{QStringLiteral("EST"), chave}, {QStringLiteral("CFOP"), c.value(0)}, {QStringLiteral("DES"), c.value(1)}});
}

int TCadProd::copiaLinhasDoProduto(const QString& sTabela, const QString& sChave, int chave)
{
    // Every column but the row's key and its product, whatever the table holds now.
    QStringList cols;
    const QSqlRecord r = m_p.DBAUTO().record(sTabela);
    for (int i = 0; i < r.count(); ++i)
        if (r.fieldName(i).compare(sChave, Qt::CaseInsensitive) != 0 && r.fieldName(i).compare(QStringLiteral("CM_COD_EST"), Qt::CaseInsensitive) != 0)
            cols << r.fieldName(i);
    QList<int> origens;
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE CM_COD_EST = :EST ORDER BY %1").arg(sChave, sTabela));
    q.bindValue(QStringLiteral(":EST"), m_codOrigemDup);
    Executa(q);
    while (q.next())
        origens << q.value(0).toInt();
    const QString sql = QStringLiteral("INSERT INTO %1 (%2, CM_COD_EST, %3) SELECT :CHAVE, :EST, %3 FROM %1 WHERE %2 = :DE")
                            .arg(sTabela, sChave, cols.join(QStringLiteral(", ")));
    for (int de : std::as_const(origens))
        insereComChave(m_p, sTabela, sChave, sql, {{QStringLiteral("EST"), chave}, {QStringLiteral("DE"), de}});
    return int(origens.size());
}

TCadProd::TCopiasFiscais TCadProd::copiaDuplicacao(int chave)
{
    QSqlQuery a(m_p.DBAUTO());
    a.prepare(QStringLiteral("SELECT CM_DESCRICAO FROM TAB_APLICACAO_PROD WHERE CM_COD_EST = :EST ORDER BY CM_COD_APLICACAO"));
    a.bindValue(QStringLiteral(":EST"), m_codOrigemDup);
    Executa(a);
    while (a.next())
        insereComChave(m_p, QStringLiteral("TAB_APLICACAO_PROD"), QStringLiteral("CM_COD_APLICACAO"),
                       QStringLiteral("INSERT INTO TAB_APLICACAO_PROD (CM_COD_APLICACAO, CM_COD_EST, CM_DESCRICAO) "
                                      "VALUES (:CHAVE, :EST, :DES)"),
                       {{QStringLiteral("EST"), chave}, {QStringLiteral("DES"), a.value(0)}});
    const QString cols = QString::fromLatin1(kColunasAplicacao);
    QSqlQuery v(m_p.DBAUTO());
    v.prepare(QStringLiteral("SELECT %1 FROM TAB_APLICACAO WHERE CM_COD_EST = :EST ORDER BY CM_COD_APLICACAO").arg(cols));
    v.bindValue(QStringLiteral(":EST"), m_codOrigemDup);
    Executa(v);
    const int n = cols.split(QStringLiteral(", ")).size();
    QStringList marcas;
    for (int i = 0; i < n; ++i)
        marcas << QStringLiteral(":C%1").arg(i);
    const QString sql = QStringLiteral("INSERT INTO TAB_APLICACAO (CM_COD_APLICACAO, CM_COD_EST, %1) VALUES (:CHAVE, :EST, %2)")
                            .arg(cols, marcas.join(QStringLiteral(", ")));
    while (v.next()) {
        QVariantMap p{{QStringLiteral("EST"), chave}};
        for (int i = 0; i < n; ++i)
            p.insert(QStringLiteral("C%1").arg(i), v.value(i));
        insereComChave(m_p, QStringLiteral("TAB_APLICACAO"), QStringLiteral("CM_COD_APLICACAO"), sql, p);
    }
    TCopiasFiscais r;
    r.bTrib = copiaLinhasDoProduto(QStringLiteral("TAB_TRIB_PROD"), QStringLiteral("CM_COD_TRIB_PROD"), chave) > 0;
    r.bCfop = copiaLinhasDoProduto(QStringLiteral("TAB_CFOP_PROD"), QStringLiteral("CM_COD_CFOP_PROD"), chave) > 0;
    return r;
}

void TCadProd::replica(bool bLoja)
{
    const QString des = Texto(QStringLiteral("CM_DES_PROD"));
    const QString aut = Texto(QStringLiteral("CM_COD_AUT"));
    const QString forn = Texto(QStringLiteral("CM_COD_FOR"));
    const QString uni = Texto(QStringLiteral("CM_UNI_DAD"));
    if (des == sDesAnt && forn == sCodForAnt && uni == sUnidAnt && !(bLoja && aut != sCodAutAnt))
        return;
    const QString doc = bLoja ? aut : forn;
    struct TCopia {
        const char* tabela;
        const char* sets;
        bool bDoc; // the document code (else the manufacturer's) goes to the code column
    };
    // The document tables come with their subsystems; the copy reaches those that exist.
    static const TCopia copias[] = {
        {"TAB_PEC_OS", "CM_DES_PEC = :DES, CM_UNI_PEC = :UNI, CM_COD_PEC = :COD", true},
        {"TAB_ITE_NF", "CM_DES_ITE = :DES, CM_COD_PEC = :COD", false},
        {"TAB_ITE_VND", "CM_DES_ITE = :DES, CM_COD_ITE = :COD", true},
        {"TAB_ITE_DEV", "CM_DES_PROD = :DES, CM_COD_PROD = :COD", false},
    };
    for (const TCopia& c : copias) {
        const QString tabela = QString::fromLatin1(c.tabela);
        if (!m_p.TemTabela(tabela))
            continue;
        const QString sets = QString::fromLatin1(c.sets);
        QSqlQuery q(m_p.DBAUTO());
        q.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE CM_COD_EST = :EST").arg(tabela, sets));
        q.bindValue(QStringLiteral(":DES"), des);
        if (sets.contains(QLatin1String(":UNI")))
            q.bindValue(QStringLiteral(":UNI"), uni);
        q.bindValue(QStringLiteral(":COD"), c.bDoc ? doc : forn);
        q.bindValue(QStringLiteral(":EST"), Codigo());
        Executa(q);
    }
}

void TCadProd::registra0205()
{
    // The period of the earlier description: from the end of the last one recorded (or the
    // product's registration) to today.
    tDataFim = m_p.DataServidor();
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT MAX(CM_DATA_FIM) FROM TAB_0205 WHERE CM_COD_EST = :EST"));
    q.bindValue(QStringLiteral(":EST"), Codigo());
    Executa(q);
    const QDate ultima = q.next() ? q.value(0).toDate() : QDate();
    const QDate cadastro = m_linha.value(QStringLiteral("CM_DAT_EST")).toDate();
    if (ultima.isValid())
        tDataIni = ultima;
    else if (cadastro.isValid() && cadastro != QDate(1899, 12, 30))
        tDataIni = cadastro;
    else
        tDataIni = tDataFim;
    insereComChave(m_p, QStringLiteral("TAB_0205"), QStringLiteral("CM_COD_0205"),
                   QStringLiteral("INSERT INTO TAB_0205 (CM_COD_0205, CM_COD_EST, CM_DESCR_ANT, CM_DATA_INI, CM_DATA_FIM, CM_COD_ANT) "
                                  "VALUES (:CHAVE, :EST, :DES, :INI, :FIM, :ANT)"),
                   {{QStringLiteral("EST"), Codigo()},
                    {QStringLiteral("DES"), sDesAnt.left(200)},
                    {QStringLiteral("INI"), tDataIni},
                    {QStringLiteral("FIM"), tDataFim < tDataIni ? tDataIni : tDataFim},
                    {QStringLiteral("ANT"), QString::number(Codigo())}});
}

void TCadProd::depoisDoPost(bool bNovo, const QString& sDesAntigo)
{
    bInsert = false;
    const int usuario = m_p.iCodLogado;
    bAltValor = m_p.PermissaoUsuario(usuario, 99) != 1;
    if (m_p.PermissaoUsuario(usuario, 52) != 0)
        bMostraCompra = false;
    const QDate dat = m_linha.value(QStringLiteral("CM_DAT_EST")).toDate();
    sDataEstoque = dat.isValid() && dat != QDate(1899, 12, 30) ? dat.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    const QString des = Texto(QStringLiteral("CM_DES_PROD"));
    if (!bNovo && des != sDesAntigo)
        m_p.RegistraLOG(QStringLiteral("Alterou descri prod, Cod Interno:") + QString::number(Codigo()),
                        QStringLiteral("De:") + sDesAntigo + QStringLiteral(" para:") + des);
    // The next edit starts from what is stored now.
    guardaAnteriores();
}

// ---- navigation by key -------------------------------------------------------------------------

void TCadProd::LeLimites()
{
    // Two statements: each of MAX and MIN is then served by its own index.
    QSqlQuery q(m_p.DBAUTO());
    Executa(q, QStringLiteral("SELECT MAX(CM_COD_EST) FROM TAB_CAD_PROD"));
    iMaxCod = q.next() ? q.value(0).toInt() : 0;
    Executa(q, QStringLiteral("SELECT MIN(CM_COD_EST) FROM TAB_CAD_PROD"));
    iMinCod = q.next() ? q.value(0).toInt() : 0;
}

void TCadProd::AbreInicial()
{
    LeLimites();
    Abre(iMaxCod);
}

void TCadProd::Primeiro()
{
    if (Pendente())
        return;
    LeLimites();
    Abre(iMinCod);
    Botoes.bAnterior = Botoes.bPrimeiro = false;
}

void TCadProd::Ultimo()
{
    if (Pendente())
        return;
    LeLimites();
    Abre(iMaxCod);
    Botoes.bProximo = Botoes.bUltimo = false;
}

void TCadProd::Anterior()
{
    if (Pendente())
        return;
    const int atual = m_codAberto;
    int aberto = atual;
    if (atual != iMinCod) {
        QSqlQuery q(m_p.DBAUTO());
        q.prepare(QStringLiteral("SELECT FIRST 1 CM_COD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST < :ATUAL ORDER BY CM_COD_EST DESC"));
        q.bindValue(QStringLiteral(":ATUAL"), atual);
        Executa(q);
        // Nothing below (the lowest was deleted meanwhile): stay on this product.
        if (q.next()) {
            aberto = q.value(0).toInt();
            Abre(aberto);
        } else {
            aberto = iMinCod = atual;
        }
    }
    if (aberto <= iMinCod)
        Botoes.bAnterior = Botoes.bPrimeiro = false;
}

void TCadProd::Proximo()
{
    if (Pendente())
        return;
    const int atual = m_codAberto;
    QSqlQuery q(m_p.DBAUTO());
    Executa(q, QStringLiteral("SELECT MAX(CM_COD_EST) FROM TAB_CAD_PROD"));
    iMaxCod = q.next() ? q.value(0).toInt() : 0;
    int aberto = atual;
    if (atual != iMaxCod) {
        q.prepare(QStringLiteral("SELECT FIRST 1 CM_COD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST > :ATUAL ORDER BY CM_COD_EST"));
        q.bindValue(QStringLiteral(":ATUAL"), atual);
        Executa(q);
        if (q.next()) {
            aberto = q.value(0).toInt();
            Abre(aberto);
        }
    }
    if (aberto >= iMaxCod)
        Botoes.bProximo = Botoes.bUltimo = false;
}

// ---- settings and rights -----------------------------------------------------------------------

bool TCadProd::MostraVenda2()
{
    return bandeira("CM_PED_TIP_VAL");
}

bool TCadProd::LocalAutomatico()
{
    return config("CM_TIP_LOCAL") == QLatin1String("AT");
}

bool TCadProd::PodeCadInsumo()
{
    return config("CM_PODE_CAD_INSUMO").toUpper() == QLatin1String("S");
}

void TCadProd::DefinePermissoes()
{
    bAltValor = m_p.TemAutorizacaoAcesso(99);
    bMostraCompra = m_p.TemAutorizacaoAcesso(52) && !bandeira("CM_ESC_VAL_CMP");
}

bool TCadProd::AlternaCompra()
{
    if (bMostraCompra)
        bMostraCompra = false;
    else
        bMostraCompra = m_p.TemAutorizacao(52);
    return bMostraCompra;
}

// ---- stock, location, grouping -----------------------------------------------------------------

QString TCadProd::MsgCampoCalculado()
{
    return s("Esse campo é calculado automaticamente pelo programa e não pode ser alterado nessa janela.\r\r"
             "Para alterar a quantidade em estoque utilize a janela: ENTRADA DE PRODUTOS (localizado na aba: PRODUTOS) "
             "ou clique no botão: ENTRADA E SAÍDA (dentro dessa mesma janela).");
}

bool TCadProd::ClicaReservado()
{
    if (!TemProduto() || Codigo() <= 0) {
        m_p.Mensagens().Aviso(kSemProduto, QStringLiteral("AVISO"));
        return false;
    }
    if (Numero(QStringLiteral("CM_QTD_RSV")) > 0)
        return true;
    m_p.Mensagens().Aviso(s("O produto selecionado não possui reservas."), kAviso);
    return false;
}

bool TCadProd::UsaLocal(int iCodLocal)
{
    if (!TemProduto())
        return false;
    if (Inativo()) {
        m_p.Mensagens().Aviso(kInativoFuncao, kAviso);
        return false;
    }
    if (!DefineCampo(QStringLiteral("CM_COD_LOC"), iCodLocal))
        return false;
    return Salva();
}

bool TCadProd::LimpaLocal()
{
    if (Pendente())
        return Salva();
    if (Codigo() <= 0)
        return false;
    if (!m_p.TemAutorizacao(123))
        return false;
    if (!m_p.Mensagens().Pergunta(s("Deseja apagar a LOCALIZAÇÃO selecionada para esse produto?"), QStringLiteral("PERGUNTA")))
        return false;
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("UPDATE TAB_CAD_PROD SET CM_COD_LOC = NULL WHERE CM_COD_EST = :EST"));
    q.bindValue(QStringLiteral(":EST"), Codigo());
    Executa(q);
    Abre(Codigo());
    return true;
}

bool TCadProd::AlteraModoLocal(bool bAutomatico)
{
    if (!m_p.TemAutorizacao(132))
        return false;
    const QString pergunta = bAutomatico
        ? s("Com essa configuração a localização no estoque é criada por meio da\raba: PRODUTOS > LOCALIZAÇÃO INTERNA.\r"
            "Confirma alteração na configuração?")
        : s("Com essa configuração a localização no estoque se torna um campo de preencimento livre.\r"
            "Deseja utilizar o preenchimento livre?");
    if (!m_p.Mensagens().Pergunta(pergunta, QStringLiteral("Pergunta")))
        return false;
    m_p.AbreCfgGer();
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("UPDATE TAB_CON_FIG SET CM_TIP_LOCAL = :TIPO"));
    q.bindValue(QStringLiteral(":TIPO"), bAutomatico ? QStringLiteral("AT") : QStringLiteral("MA"));
    Executa(q);
    m_p.Mensagens().Informacao(s("A configuração foi alterada com sucesso."), s("Informação"));
    return true;
}

bool TCadProd::MostraSubgrupo() const
{
    return !nuloOuVazio(Valor(QStringLiteral("CM_COD_GRP")));
}

// ---- inactive flag -----------------------------------------------------------------------------

bool TCadProd::MudaStatus()
{
    if (!TemProduto())
        return false;
    IMensagens& msg = m_p.Mensagens();
    const bool bInativo = Inativo();
    const QString pergunta = bInativo ? s("Deseja definir esse produto como ATIVO?") : s("Deseja definir esse produto como INATIVO?");
    if (!msg.Pergunta(pergunta, kAviso))
        return bInativo;
    // The box is cleared first, so the edit's inactive check lets this change through.
    if (!edita(true))
        return bInativo;
    m_linha.setValue(QStringLiteral("CM_STA_TUS"), bInativo ? QStringLiteral("AT") : QStringLiteral("IN"));
    if (msg.Pergunta(s("Salve as alterações no cadastro de produtos para validar a operação.\rDeseja salvar agora?"), kAviso))
        Salva();
    // A refused or declined save leaves the new status pending, and the box shows it.
    return Inativo();
}

// ---- duplication -------------------------------------------------------------------------------

bool TCadProd::Duplica(const QString& sDest)
{
    if (!TemProduto() || (Navegando() && Codigo() <= 0)) {
        m_p.Mensagens().Aviso(kSemProduto, QStringLiteral("AVISO"));
        return false;
    }
    // Pending changes are saved instead; a second click duplicates.
    if (Pendente()) {
        Salva();
        return false;
    }
    if (!m_p.Mensagens().Pergunta(s("Deseja duplicar os dados desse produto?"), QStringLiteral("Pergunta")))
        return false;
    const QSqlRecord origem = m_linha;
    const int codOrigem = Codigo();
    if (!Insere(sDest))
        return false;
    for (const QString& c : kCopiados)
        m_linha.setValue(c, origem.value(c));
    bDuplicou = true;
    m_codOrigemDup = codOrigem;
    return true;
}

// ---- lookup lists ------------------------------------------------------------------------------

namespace {
QList<TItemCadProd> itens(const QList<TItemProdRapido>& l)
{
    QList<TItemCadProd> r;
    r.reserve(l.size());
    for (const TItemProdRapido& i : l)
        r.append({i.iCodigo, i.sTexto});
    return r;
}
} // namespace

// The same lists as the quick register's.
QList<TItemCadProd> TCadProd::Fabricantes() const
{
    return itens(TCadProdRapido(m_p).Fabricantes());
}

QList<TItemCadProd> TCadProd::Grupos() const
{
    return itens(TCadProdRapido(m_p).Grupos());
}

QList<TItemCadProd> TCadProd::Subgrupos(const QVariant& vGrupo) const
{
    return itens(TCadProdRapido(m_p).Subgrupos(vGrupo));
}

QList<TItemCadProd> TCadProd::Localizacoes() const
{
    return itens(TCadProdRapido(m_p).Localizacoes());
}

QList<TItemCadProd> TCadProd::GenerosItem() const
{
    // Their codes are texts ("00" .. "99").
    QList<TItemCadProd> generos;
    QSqlQuery q(m_p.DBAUTO());
    Executa(q, QStringLiteral("SELECT CM_COD_GEN, CM_DES_GEN FROM TAB_CAD_GEN_ITE ORDER BY CM_COD_GEN"));
    while (q.next())
        generos.append({q.value(0).toString(), q.value(1).toString()});
    return generos;
}

QStringList TCadProd::Unidades() const
{
    // The units register comes with its own window; until then the usual units are offered.
    if (!m_p.TemTabela(QStringLiteral("TAB_CAD_UNID")))
        return TCadProdRapido::Unidades();
    QStringList unidades;
    QSqlQuery q(m_p.DBAUTO());
    Executa(q, QStringLiteral("SELECT CM_UNID FROM TAB_CAD_UNID ORDER BY CM_UNID"));
    while (q.next())
        unidades << q.value(0).toString();
    return unidades;
}

// ---- many new products in one unit of work -----------------------------------------------------

void TCadProd::IniciaLote(int iPrevistos, bool bFila)
{
    auto lote = std::make_shared<TLoteCadProd>(m_p.DBAUTO());
    lote->data = m_p.DataServidor();
    QSqlQuery q(m_p.DBAUTO());
    Executa(q, QStringLiteral("SELECT FIRST 1 %1 FROM TAB_TRIB_PROD WHERE CM_COD_EST = -5 ORDER BY CM_COD_TRIB_PROD")
                   .arg(QString::fromLatin1(kColunasTrib)));
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            lote->trib << q.value(i);
    Executa(q, QStringLiteral("SELECT FIRST 1 CM_CFOP, CM_DES_CRI FROM TAB_CFOP_PROD WHERE CM_COD_EST = -5 ORDER BY CM_COD_CFOP_PROD"));
    if (q.next())
        lote->cfop = {q.value(0), q.value(1)};
    // The keys of the products foreseen and of their copies, each generator asked once.
    lote->consultas.ReservaDoGerador(QStringLiteral("GER_COD_ESTOQUE"), iPrevistos);
    if (!lote->trib.isEmpty())
        lote->consultas.Reserva(QStringLiteral("TAB_TRIB_PROD"), QStringLiteral("CM_COD_TRIB_PROD"), iPrevistos);
    if (!lote->cfop.isEmpty())
        lote->consultas.Reserva(QStringLiteral("TAB_CFOP_PROD"), QStringLiteral("CM_COD_CFOP_PROD"), iPrevistos);
    // The finder's suffixes of the run's products are written at its end, all in one statement
    // (TerminaLote), or after the commit by the queue's worker.
    lote->bFila = bFila;
    if (bFila)
        SufixosAdiados::MarcaFila(lote->consultas);
    else
        SufixosAdiados::Marca(lote->consultas);
    m_lote = lote;
}

void TCadProd::TerminaLote()
{
    if (!m_lote)
        return;
    m_lote->gravaPendentes();
    const std::shared_ptr<TLoteCadProd> lote = std::move(m_lote);
    if (lote->bFila)
        SufixosAdiados::DesmarcaFila(lote->consultas);
    else
        SufixosAdiados::Escreve(lote->consultas);
}

QDate TCadProd::dataNova()
{
    return m_lote ? m_lote->data : m_p.DataServidor();
}

bool TCadProd::DefineEstoqueDeEntradas(double dQtd)
{
    if (!m_lote || m_estado != TEstado::Inserindo)
        return false;
    for (const char* c : {"CM_ENT_EST", "CM_QTD_EST", "CM_QTD_DSP"})
        m_linha.setValue(posicao(QString::fromLatin1(c)), dQtd);
    return true;
}

int TCadProd::SalvaNoLote()
{
    if (!m_lote || m_estado != TEstado::Inserindo)
        return 0;
    sCampoFoco.clear();
    sAbaFoco.clear();
    // A refused or failed save leaves the row as typed. A run's own new row notes what the save
    // changes and puts it back, instead of copying the whole row for each of thousands.
    TMexidas mexidas;
    const bool bNotadas = m_codOrigemDup == 0;
    const QSqlRecord digitada = bNotadas ? QSqlRecord() : m_linha;
    const auto desfaz = [&] {
        if (!bNotadas) {
            m_linha = digitada;
            return;
        }
        for (auto it = mexidas.antigos.crbegin(); it != mexidas.antigos.crend(); ++it)
            m_linha.setValue(it->first, it->second);
    };
    struct TNotando {
        TMexidas*& p;
        ~TNotando() { p = nullptr; }
    } notando{m_mexidas};
    m_mexidas = bNotadas ? &mexidas : nullptr;
    bool novo = true;
    if (!antesDoPost(novo)) {
        m_mexidas = nullptr;
        desfaz();
        return 0;
    }
    try {
        const int chave = m_lote->consultas.ChaveDoGerador(QStringLiteral("GER_COD_ESTOQUE"));
        if (chave < 1)
            throw TErroBanco(kNaoSalvouCadProd);
        poe(posicao(kChaveCadProd), chave);
        m_mexidas = nullptr;
        gravaNoLote();
        copiasDeNovoNoLote(chave);
    } catch (const TErroBanco& e) {
        m_mexidas = nullptr;
        desfaz();
        recusaGravacaoCadProd(e);
    }
    m_estado = TEstado::Navegando;
    bInsert = false;
    m_gravada = m_linha;
    m_codAberto = Codigo();
    guardaAnteriores();
    return m_codAberto;
}

void TCadProd::gravaNoLote()
{
    // The columns grava(true) writes: every one with a value, the key first. Which of the row's
    // columns may be written is worked out once for the run, and the text once for each set of
    // columns with a value.
    //
    // A column that holds the run's own default (a number, or a word of capitals and digits that
    // the program itself puts in every new product) is written as that constant in the text, not
    // as a parameter: the engine converts a dozen values fewer for each of thousands of products.
    // Nothing typed or read from a file becomes text of the statement.
    TLoteCadProd& lote = *m_lote;
    if (lote.colunas.isEmpty()) {
        static const QRegularExpression palavra(QStringLiteral("^[A-Z0-9]{1,20}$"));
        for (int i = 0; i < m_linha.count(); ++i) {
            const QString coluna = m_linha.fieldName(i);
            if (coluna == kChaveCadProd || !identificadorCadProd(coluna))
                continue;
            lote.colunas << i;
            const QVariant padrao = lote.modelo.isEmpty() || coluna == QLatin1String("CM_DESTINACAO") ? QVariant() : lote.modelo.value(i);
            TLoteCadProd::TConstante c;
            const double d = padrao.toDouble();
            if (!padrao.isNull() && (padrao.typeId() == QMetaType::Int
                                     || (padrao.typeId() == QMetaType::Double && d == std::trunc(d) && std::fabs(d) < 1e9)))
                c.texto = QString::number(static_cast<qint64>(d));
            else if (!padrao.isNull() && padrao.typeId() == QMetaType::QString && palavra.match(padrao.toString()).hasMatch())
                c.texto = QLatin1Char('\'') + padrao.toString() + QLatin1Char('\'');
            if (!c.texto.isEmpty())
                c.valor = padrao;
            lote.constantes << c;
        }
        if (!lote.modelo.isEmpty()) {
            lote.baseComValor = QByteArray(lote.colunas.size(), '0');
            lote.naColuna = QList<int>(lote.modelo.count(), -1);
            for (int j = 0; j < lote.colunas.size(); ++j) {
                lote.naColuna[lote.colunas.at(j)] = j;
                QVariant v = lote.modelo.value(lote.colunas.at(j));
                lote.baseValores << v;
                if (!v.isNull())
                    lote.baseComValor[j] = lote.constantes.at(j).texto.isEmpty() || v != lote.constantes.at(j).valor ? '1' : '2';
            }
        }
    }
    // Each column's value: '0' none, '2' the run's constant, '1' bound.
    const auto marca = [&lote](int j, QVariant& v) -> char {
        if (v.isNull())
            return '0';
        if (const TLoteCadProd::TConstante& c = lote.constantes.at(j); !c.texto.isEmpty() && v.typeId() == c.valor.typeId() && v == c.valor)
            return '2';
        return '1';
    };
    QByteArray comValor(lote.colunas.size(), '0');
    QVariantList valores;
    valores.reserve(lote.colunas.size() + 1);
    valores << Codigo();
    if (m_linha.DoModelo() && !lote.baseComValor.isEmpty() && m_linha.count() == lote.naColuna.size()) {
        // A row made from the model: the columns set since are read, the rest are the model's.
        comValor = lote.baseComValor;
        QByteArray tocada(lote.colunas.size(), '\0');
        for (const int i : m_linha.Tocadas())
            if (const int j = lote.naColuna.at(i); j >= 0)
                tocada[j] = '\1';
        for (int j = 0; j < lote.colunas.size(); ++j) {
            if (!tocada.at(j)) {
                if (comValor.at(j) == '1')
                    valores << lote.baseValores.at(j);
                continue;
            }
            QVariant v = m_linha.value(lote.colunas.at(j));
            comValor[j] = marca(j, v);
            if (comValor.at(j) == '1')
                valores << std::move(v);
        }
    } else {
        for (int j = 0; j < lote.colunas.size(); ++j) {
            QVariant v = m_linha.value(lote.colunas.at(j));
            comValor[j] = marca(j, v);
            if (comValor.at(j) == '1')
                valores << std::move(v);
        }
    }
    TLoteCadProd::TInsercao& ins = lote.insercoes[comValor];
    if (ins.sql.isEmpty()) {
        QStringList colunas{kChaveCadProd}, marcas{QStringLiteral("?")};
        for (int j = 0; j < lote.colunas.size(); ++j) {
            if (comValor.at(j) == '0')
                continue;
            colunas << m_linha.fieldName(lote.colunas.at(j));
            marcas << (comValor.at(j) == '2' ? lote.constantes.at(j).texto : QStringLiteral("?"));
        }
        ins.sql = QStringLiteral("INSERT INTO TAB_CAD_PROD (%1) VALUES (%2)").arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
        // Thousands of products pay the call, the binding and the engine's start of a statement
        // each: a block of them goes in one EXECUTE BLOCK whose every value is a bound parameter
        // typed by its column (converted, rounded and refused as by the single insert), the
        // largest block whose text and whose parameters (each text at four bytes a character)
        // stay within the engine's 64 KB.
        int bytesLinha = 0;
        for (int j = 1; j < colunas.size(); ++j) {
            if (marcas.at(j) != QLatin1String("?"))
                continue;
            const std::optional<Colunas::TColuna>& tipo = tipoNoLoteCadProd(lote, m_p, colunas.at(j));
            bytesLinha += !tipo ? 64 : tipo->iCaracteres > 0 ? 4 * tipo->iCaracteres + 2 : 8;
        }
        for (int n : {32, 16, 8, 4}) {
            if (n * bytesLinha > 48000)
                continue;
            QStringList parametros, corpo;
            for (int i = 0; i < n; ++i) {
                QStringList valoresLinha;
                for (int j = 0; j < colunas.size(); ++j) {
                    if (marcas.at(j) != QLatin1String("?")) {
                        valoresLinha << marcas.at(j);
                        continue;
                    }
                    // Qt would read ":NAME" as a placeholder of its own: the colon stands apart.
                    parametros << QStringLiteral("P%1_%2 TYPE OF COLUMN TAB_CAD_PROD.%3 = ?").arg(i).arg(j).arg(colunas.at(j));
                    valoresLinha << QStringLiteral(": P%1_%2").arg(i).arg(j);
                }
                corpo << QStringLiteral("INSERT INTO TAB_CAD_PROD (%1) VALUES (%2);")
                             .arg(colunas.join(QStringLiteral(", ")), valoresLinha.join(QStringLiteral(", ")));
            }
            const QString bloco = QStringLiteral("EXECUTE BLOCK (%1) AS BEGIN %2 END")
                                      .arg(parametros.join(QStringLiteral(", ")), corpo.join(QLatin1Char(' ')));
            if (bloco.toUtf8().size() <= 60000) {
                ins.bloco = bloco;
                ins.nBloco = n;
                break;
            }
        }
    }
    // The standard tax copies of each product follow its row at once; otherwise the row waits
    // for a block of products of the same columns.
    if (!lote.trib.isEmpty() || !lote.cfop.isEmpty() || ins.nBloco == 0) {
        lote.gravaPendentes();
        lote.consultas.Consulta(ins.sql, valores);
        return;
    }
    if (!lote.pendentes.isEmpty() && lote.pendenteDe != comValor)
        lote.gravaPendentes();
    lote.pendenteDe = comValor;
    lote.pendentes << std::move(valores);
    if (lote.pendentes.size() == ins.nBloco)
        lote.gravaPendentes();
}

void TCadProd::GravaLote()
{
    if (m_lote)
        m_lote->gravaPendentes();
}

void TCadProd::copiasDeNovoNoLote(int chave)
{
    // copiasDeNovo's rows, from the templates read when the run began.
    const auto insere = [this](const QString& tabela, const QString& campo, const QString& sql, const QVariantList& valores) {
        const int gerada = m_lote->consultas.Chave(tabela, campo);
        const int k = gerada > 0 ? gerada : m_p.Incrementa(tabela, campo);
        if (k <= 0)
            throw TErroBanco(kNaoSalvouCadProd);
        try {
            m_lote->consultas.Consulta(sql, QVariantList{k} + valores);
        } catch (const TErroBanco&) {
            // A key a row written by hand took: the way copiasDeNovo inserts, which moves the
            // generator past it and tries again.
            QString nomeado = sql;
            QVariantMap m;
            nomeado.replace(nomeado.indexOf(QLatin1Char('?')), 1, QStringLiteral(":CHAVE"));
            for (int i = 0; i < valores.size(); ++i) {
                const QString marca = QStringLiteral("P%1").arg(i);
                nomeado.replace(nomeado.indexOf(QLatin1Char('?')), 1, QLatin1Char(':') + marca);
                m.insert(marca, valores.at(i));
            }
            insereComChave(m_p, tabela, campo, nomeado, m);
        }
    };
    if (!m_lote->trib.isEmpty()) {
        QStringList marcas;
        for (int i = 0; i < m_lote->trib.size(); ++i)
            marcas << QStringLiteral("?");
        QVariantList v{chave};
        v << m_lote->trib;
        insere(QStringLiteral("TAB_TRIB_PROD"), QStringLiteral("CM_COD_TRIB_PROD"),
               QStringLiteral("INSERT INTO TAB_TRIB_PROD (CM_COD_TRIB_PROD, CM_COD_EST, CM_ICMS_PDR, %1) VALUES (?, ?, 'S', %2)")
                   .arg(QString::fromLatin1(kColunasTrib), marcas.join(QStringLiteral(", "))),
               v);
    }
    if (!m_lote->cfop.isEmpty())
        insere(QStringLiteral("TAB_CFOP_PROD"), QStringLiteral("CM_COD_CFOP_PROD"),
               QStringLiteral("INSERT INTO TAB_CFOP_PROD (CM_COD_CFOP_PROD, CM_COD_EST, CM_CFOP, CM_DES_CRI, CM_CFOP_PDR) "
                              "VALUES (?, ?, ?, ?, 'S')"),
               {chave, m_lote->cfop.at(0), m_lote->cfop.at(1)});
}
