#include "orders/PecOs.h"

#include "database/Colunas.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "orders/Os.h"
#include "orders/SqlLinhasOs.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "ui/ModeloConsulta.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QDialog>
#include <QSqlField>
#include <QSqlQuery>

#include <cmath>

namespace {

const char* const kNaoAprovadoProduto = "Você não pode incluir um produto para um orçamento marcado como não aprovado.";

const QString kTabelaPecOs = QStringLiteral("TAB_PEC_OS");
const QString kChavePecOs = QStringLiteral("CM_COD_POS");
const QString kQtdPecOs = QStringLiteral("CM_QTD_POS");
const QString kUniPecOs = QStringLiteral("CM_VAL_UNI");
const QString kTotPecOs = QStringLiteral("CM_VAL_TOT");
const QString kLiqPecOs = QStringLiteral("CM_VAL_LIQ");
const QString kDesPecOs = QStringLiteral("CM_DES_PEC");
const QString kUnidPecOs = QStringLiteral("CM_UNI_PEC");
const QString kCodPecOs = QStringLiteral("CM_COD_PEC");
const QString kEst = QStringLiteral("CM_COD_EST");
const QString kNaoConsta = QStringLiteral("NAO CONSTA");
const QString kSemChave = s("Não foi possível salvar o registro, tente novamente.");
const char* const kTotaisPendentes =
    "O produto foi gravado, mas os totais da OS não puderam ser recalculados agora (%1).\r"
    "Eles serão recalculados ao salvar o próximo produto, ao sair da grade de produtos ou ao abrir a OS pelo número.";
const char* const kSemServidor = "a conexão com o servidor do banco de dados foi perdida";
// A connection that is gone: the engine's code of its network and shutdown errors, or the
// driver's own words when it could not attach again.
bool conexaoPerdidaPecOs(const TErroBanco& e)
{
    return e.codigo == QLatin1String("-902") || e.Mensagem().startsWith(s("A conexão com o servidor do banco de dados foi perdida"))
        || e.Mensagem().startsWith(s("Não foi possível conectar ao servidor do banco de dados"));
}

// Fractions of a quantity are kept only for litres, metres and kilos.
bool unidadeFracionada(const QString& unidade)
{
    const QString u = unidade.trimmed().toUpper();
    return u == QLatin1String("LT") || u == QLatin1String("MT") || u == QLatin1String("KG");
}

QSqlQuery preparaPecOs(const QSqlDatabase& db, const QString& sql, const QVariantMap& valores = {})
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw TErroBanco(q.lastError());
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        q.bindValue(QLatin1Char(':') + it.key(), it.value());
    Executa(q);
    return q;
}

QVariant primeiroPecOs(const QSqlDatabase& db, const QString& sql, const QVariantMap& valores = {})
{
    QSqlQuery q = preparaPecOs(db, sql, valores);
    return q.next() ? q.value(0) : QVariant();
}

double num(const QSqlRecord& r, const QString& campo) { return r.value(campo).toDouble(); }

// The line's columns as the products page names them, for a value a column cannot keep.
const QHash<QString, QString>& rotulosLinhaPecOs()
{
    static const QHash<QString, QString> r = {
        {kQtdPecOs, QStringLiteral("Quantidade")}, {kCodPecOs, s("Código")},     {kUnidPecOs, QStringLiteral("Unidade")},
        {kDesPecOs, s("Descrição")},              {kUniPecOs, s("Valor unitário")}, {kTotPecOs, QStringLiteral("Total")},
        {kLiqPecOs, s("Valor líquido")},           {QStringLiteral("CM_APL_FUN"), QStringLiteral("Vendedor")},
        {QStringLiteral("CM_LMB_REV"), QStringLiteral("Lembrar em (dias)")},
    };
    return r;
}

// A line's quantity is never negative: the stock triggers would put the parts back on the shelf.
Colunas::TRegra regraLinhaPecOs(const QString& sCampo)
{
    return sCampo == kQtdPecOs ? Colunas::TRegra::NaoNegativo : Colunas::TRegra::Nenhuma;
}

// Numbers compared as the columns keep them (two decimals), texts trimmed.
bool difere(double a, double b) { return Dinheiro::Centavos(a) != Dinheiro::Centavos(b); }

// The order's price table (CM_TIP_VRJ) as the window holds it: a table chosen in the box and not
// saved yet already prices new lines, and the save's repricing runs before the row is written.
QString tabelaDaOs(const TOs& os) { return os.Texto(QStringLiteral("CM_TIP_VRJ")).trimmed(); }

} // namespace

TPecOs::TPecOs(TDMPrincipal& principal, TOs& os) : m_p(principal), m_os(os)
{
    AbreJanela = [this](const QString& sClasse, const Janelas::Propriedades& props) {
        return Janelas::AbreEscolhaEsmaecido(sClasse, m_p, pai, props);
    };
}

void TPecOs::LeDireitos()
{
    bAltValorPc = m_p.TemAutorizacaoAcesso(81);
    bAltQtdPc = m_p.TemAutorizacaoAcesso(82);
    bDelPC = m_p.TemAutorizacaoAcesso(83);
    bDiminuiValorPc = bAltValorPc && m_p.TemAutorizacaoAcesso(192);
}

// ---- the lines --------------------------------------------------------------------------------

void TPecOs::Abre()
{
    // Totals a lost connection left behind are worked out before the lines are shown again.
    if (m_bTotaisPendentes && !m_editando)
        recalculaTotais(false);
    m_linhas.clear();
    m_editando = m_nova = false;
    iCodPosAnt = -1;
    if (!m_os.TemOS())
        return;
    QSqlQuery q = m_leituraGrade.Consulta(m_p.DBAUTO(),
                                          QStringLiteral("SELECT %1, PR.CM_LOC_EST LOCALMANUAL, L.CM_DES_CRI LOCALAUTO FROM TAB_PEC_OS P "
                                                         "LEFT JOIN TAB_CAD_PROD PR ON PR.CM_COD_EST = P.CM_COD_EST "
                                                         "LEFT JOIN TAB_LOCAL_PROD L ON L.CM_COD_LOCAL = PR.CM_COD_LOC "
                                                         "WHERE P.CM_COD_OS = ? ORDER BY P.CM_COD_POS"),
                                          {m_os.Codigo()});
    QSqlRecord modelo = m_leituraGrade.Modelo();
    modelo.append(QSqlField(QStringLiteral("STATUS"), QMetaType(QMetaType::QString)));
    const int iStatus = modelo.count() - 1;
    while (q.next())
        m_linhas << m_leituraGrade.Linha(q, modelo);
    // Every line's newest stock request in one reading (the table looked up once).
    const QHash<int, QString> status = statusSolicitacoes();
    const int iChave = modelo.indexOf(kChavePecOs);
    for (QSqlRecord& r : m_linhas)
        r.setValue(iStatus, status.value(r.value(iChave).toInt(), kNaoConsta));
    m_os.iQtdProdOS = static_cast<int>(m_linhas.size());
    m_os.iQtdSvOS = primeiroPecOs(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_SVC_OS WHERE CM_COD_OS = :C"),
                             {{QStringLiteral("C"), m_os.Codigo()}})
                        .toInt();
}

QHash<int, QString> TPecOs::statusSolicitacoes()
{
    QHash<int, QString> r;
    if (m_linhas.isEmpty() || !m_p.TemTabela(QStringLiteral("TAB_SOLI_ESTOQUE")))
        return r;
    // Oldest first, so each line keeps its newest request's step.
    QSqlQuery q = preparaPecOs(m_p.DBAUTO(),
                          QStringLiteral("SELECT CM_COD_PK, CM_TIPO FROM TAB_SOLI_ESTOQUE WHERE CM_TIP_ORIG = 'OS' AND CM_NUM_ORIG = :NUM "
                                         "ORDER BY CM_COD_SOLI_ESTOQUE"),
                          {{QStringLiteral("NUM"), m_os.Numero()}});
    while (q.next()) {
        const QVariant tipo = q.value(1);
        r.insert(q.value(0).toInt(), tipo.isNull() ? kNaoConsta : tipo.toString().trimmed());
    }
    return r;
}

int TPecOs::IndiceDe(int iCodPos) const
{
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas.at(i).value(kChavePecOs).toInt() == iCodPos)
            return i;
    return -1;
}

QString TPecOs::DevolveStatusSolicitacao(int iCodPos)
{
    // The stock-request table belongs to the counter-sales subsystem and may not be there yet.
    if (!m_p.TemTabela(QStringLiteral("TAB_SOLI_ESTOQUE")))
        return kNaoConsta;
    const QVariant v = primeiroPecOs(m_p.DBAUTO(),
                                QStringLiteral("SELECT FIRST 1 CM_TIPO FROM TAB_SOLI_ESTOQUE WHERE CM_COD_PK = :PK AND "
                                               "CM_TIP_ORIG = 'OS' AND CM_NUM_ORIG = :NUM ORDER BY CM_COD_SOLI_ESTOQUE DESC"),
                                {{QStringLiteral("PK"), iCodPos}, {QStringLiteral("NUM"), m_os.Numero()}});
    return v.isNull() ? kNaoConsta : v.toString().trimmed();
}

bool TPecOs::statusTrava(const QString& sStatus) const
{
    return sStatus == QLatin1String("SOLICITADO") || sStatus == QLatin1String("ENTREGUE");
}

void TPecOs::recontaLinhas() { SqlLinhasOs::ContaLinhas(m_p, m_os); }

int TPecOs::contaPecas()
{
    return primeiroPecOs(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_PEC_OS WHERE CM_COD_OS = :C"),
                    {{QStringLiteral("C"), m_os.Codigo()}})
        .toInt();
}

void TPecOs::conflito()
{
    m_os.ConflitoDeRede();
    Abre();
}

QSqlRecord TPecOs::produto(const QVariant& iCodEst)
{
    if (iCodEst.isNull())
        return {};
    return m_leituraProduto.Primeira(m_p.DBAUTO(), QStringLiteral("SELECT %1 FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {iCodEst.toInt()});
}

QSqlRecord TPecOs::linhaGravada(int iCodPos)
{
    return m_leituraLinha.Primeira(m_p.DBAUTO(), QStringLiteral("SELECT %1 FROM TAB_PEC_OS WHERE CM_COD_POS = ?"), {iCodPos});
}

QString TPecOs::codigoDoProduto(const QSqlRecord& produto)
{
    const bool bLoja = m_p.QryCfgGer.Texto(QStringLiteral("CM_CMP_BUS")).trimmed().toUpper() == QLatin1String("LOJA");
    return produto.value(bLoja ? QStringLiteral("CM_COD_AUT") : QStringLiteral("CM_COD_FOR")).toString();
}

TCentavos TPecOs::PrecoVenda(int iCodEst)
{
    const QString tab = tabelaDaOs(m_os);
    const QSqlRecord p = produto(iCodEst);
    return TCentavos::DeColuna(p.value(tab == QLatin1String("S") ? QStringLiteral("CM_VAL_VRJ") : QStringLiteral("CM_VAL_VND")));
}

// Writes the table's own columns of the line (the derived ones are never written).
void TPecOs::gravaLinha(QSqlRecord& linha, bool bNova)
{
    const QSqlRecord colunas = m_p.DBAUTO().record(kTabelaPecOs);
    QStringList nomes, params, sets;
    QVariantMap valores;
    for (int i = 0; i < colunas.count(); ++i) {
        const QString c = colunas.fieldName(i);
        if (linha.indexOf(c) < 0)
            continue;
        nomes << c;
        params << QLatin1Char(':') + c;
        if (c != kChavePecOs)
            sets << c + QStringLiteral(" = :") + c;
        valores.insert(c, linha.value(c));
    }
    const QString sql = bNova ? QStringLiteral("INSERT INTO TAB_PEC_OS (%1) VALUES (%2)").arg(nomes.join(QLatin1Char(',')), params.join(QLatin1Char(',')))
                              : QStringLiteral("UPDATE TAB_PEC_OS SET %1 WHERE CM_COD_POS = :CM_COD_POS").arg(sets.join(QLatin1Char(',')));
    preparaPecOs(m_p.DBAUTO(), sql, valores);
}

void TPecOs::registraLogProd(const QString& sEvento, const QSqlRecord& linha)
{
    try {
        const QString texto = QStringLiteral("OS:") + QString::number(m_os.Numero()) + QStringLiteral("(Cod OS:") +
                              QString::number(m_os.Codigo()) + QStringLiteral(")/ Cod Interno:") + QStringLiteral(" ") +
                              linha.value(kEst).toString() + QStringLiteral("/Qtde") +
                              Texto::FormatFloat(QStringLiteral("#0.00"), num(linha, kQtdPecOs)) + QStringLiteral("/Descr:") +
                              linha.value(kDesPecOs).toString() + QStringLiteral("/Cod:") + linha.value(kCodPecOs).toString();
        m_p.RegistraLOG(sEvento, texto.left(499));
    } catch (...) {
        // the product log never stops the line
    }
}

// ---- the grid's line -------------------------------------------------------------------------

bool TPecOs::Insere(int iCodPosAtual)
{
    sCampoFoco.clear();
    if (m_editando && !Salva())
        return false;
    if (m_bTotaisPendentes)
        recalculaTotais(false);
    if (!SqlLinhasOs::PodeAlterar(m_p, m_os))
        return false;
    if (contaPecas() != m_os.iQtdProdOS) {
        conflito();
        return false;
    }
    const int i = IndiceDe(iCodPosAtual);
    if (i >= 0 && m_linhas.at(i).value(kDesPecOs).toString().trimmed().isEmpty() && num(m_linhas.at(i), kTotPecOs) == 0)
        return false;
    m_linha = m_p.DBAUTO().record(kTabelaPecOs);
    iCodEstAnt = -1;
    dQtdAnt = 0;
    dValUniAnt = dValTotAnt = dValLiqAnt = dValorAntesPc = TCentavos();
    sDescrAnt.clear();
    sUnidadAnt.clear();
    sCodAnt.clear();
    m_linha.setValue(kUniPecOs, 0.0);
    m_linha.setValue(kTotPecOs, 0.0);
    m_linha.setValue(QStringLiteral("CM_LMB_REV"), 0);
    m_linha.setValue(QStringLiteral("CM_LMB_ADO"), QStringLiteral("N"));
    m_linha.setValue(QStringLiteral("CM_COBRADO_DE"),
                     m_os.Valor(QStringLiteral("CM_COD_SEG")).toInt() < 1 ? QStringLiteral("CLIENTE") : QStringLiteral("SEGURADORA"));
    bDescrPc = true;
    m_nova = m_editando = true;
    return true;
}

bool TPecOs::Edita(int iCodPos)
{
    sCampoFoco.clear();
    if (m_editando && !m_nova && m_linha.value(kChavePecOs).toInt() == iCodPos)
        return true;
    // Moving to another line posts the one being edited, as the grid does.
    if (m_editando && !Salva())
        return false;
    const int i = IndiceDe(iCodPos);
    if (i < 0 || !m_os.PodeMudar())
        return false;
    const QSqlRecord grade = m_linhas.at(i);
    if (iCodPos != iCodPosAnt) {
        iCodPosAnt = iCodPos;
        if (verificaConflitoLinha(linhaGravada(iCodPos), grade)) {
            conflito();
            return false;
        }
    }
    if (statusTrava(DevolveStatusSolicitacao(iCodPos))) {
        m_p.Mensagens().Aviso(s("Você não pode alterar produtos com solicitação ao estoque.\rMarque a solicitação como DEVOLVIDO ou "
                                "apague a solicitação antes de alterar esse produto."),
                              QStringLiteral("Aviso"));
        return false;
    }
    m_linha = grade;
    tiraCopia();
    m_nova = false;
    m_editando = true;
    return true;
}

bool TPecOs::verificaConflitoLinha(const QSqlRecord& gravada, const QSqlRecord& grade)
{
    if (gravada.isEmpty())
        return true;
    for (const QString& c : {kQtdPecOs, kUniPecOs, kTotPecOs, kLiqPecOs})
        if (difere(num(gravada, c), num(grade, c)))
            return true;
    for (const QString& c : {kDesPecOs, kUnidPecOs, kCodPecOs})
        if (gravada.value(c).toString().trimmed() != grade.value(c).toString().trimmed())
            return true;
    return gravada.value(kEst).toInt() != grade.value(kEst).toInt();
}

void TPecOs::tiraCopia()
{
    dQtdAnt = num(m_linha, kQtdPecOs);
    dValUniAnt = TCentavos::DeColuna(m_linha.value(kUniPecOs));
    dValTotAnt = TCentavos::DeColuna(m_linha.value(kTotPecOs));
    dValLiqAnt = TCentavos::DeColuna(m_linha.value(kLiqPecOs));
    sDescrAnt = m_linha.value(kDesPecOs).toString();
    sUnidadAnt = m_linha.value(kUnidPecOs).toString();
    sCodAnt = m_linha.value(kCodPecOs).toString();
    iCodEstAnt = m_linha.value(kEst).isNull() ? -1 : m_linha.value(kEst).toInt();
    dValorAntesPc = dValUniAnt;
}

void TPecOs::restauraCopia()
{
    m_linha.setValue(kQtdPecOs, dQtdAnt);
    m_linha.setValue(kUniPecOs, dValUniAnt.Reais());
    m_linha.setValue(kTotPecOs, dValTotAnt.Reais());
    m_linha.setValue(kLiqPecOs, dValLiqAnt.Reais());
    m_linha.setValue(kDesPecOs, sDescrAnt);
    m_linha.setValue(kUnidPecOs, sUnidadAnt);
    m_linha.setValue(kCodPecOs, sCodAnt);
    m_linha.setValue(kEst, iCodEstAnt);
}

bool TPecOs::copiaDifere() const
{
    return difere(num(m_linha, kQtdPecOs), dQtdAnt) || TCentavos::DeReais(num(m_linha, kUniPecOs)) != dValUniAnt ||
           TCentavos::DeReais(num(m_linha, kTotPecOs)) != dValTotAnt || TCentavos::DeReais(num(m_linha, kLiqPecOs)) != dValLiqAnt ||
           m_linha.value(kDesPecOs).toString() != sDescrAnt || m_linha.value(kUnidPecOs).toString() != sUnidadAnt ||
           m_linha.value(kCodPecOs).toString() != sCodAnt ||
           (m_linha.value(kEst).isNull() ? -1 : m_linha.value(kEst).toInt()) != iCodEstAnt;
}

void TPecOs::Define(const QString& sCampo, const QVariant& valor)
{
    if (m_editando && m_linha.indexOf(sCampo) >= 0)
        m_linha.setValue(sCampo, valor);
}

bool TPecOs::cabe(const QSqlRecord& linha)
{
    const Colunas::TResultado r = Colunas::VerificaRegistro(m_p.DBAUTO(), kTabelaPecOs, linha, rotulosLinhaPecOs(),
                                                            {kQtdPecOs, kUniPecOs, kDesPecOs, kUnidPecOs, kCodPecOs},
                                                            {{kQtdPecOs, regraLinhaPecOs(kQtdPecOs)}});
    if (Colunas::Avisa(m_p.Mensagens(), r))
        return true;
    sCampoFoco = r.sColuna;
    return false;
}

int TPecOs::TamanhoTexto(const QString& sCampo) const
{
    const int n = Colunas::Caracteres(m_p.DBAUTO(), kTabelaPecOs, sCampo);
    return n > 0 ? n : 32767;
}

bool TPecOs::LeCelula(const QString& sCampo, const QString& sTexto, QVariant& valor)
{
    const QString texto = sTexto.trimmed();
    if (texto.isEmpty()) {
        valor = sCampo == kQtdPecOs ? QVariant() : QVariant(0.0);
        return true;
    }
    // The text as typed goes to the check, which names it when it is no number; the value kept is
    // the number as typed, whose decimals the save's checks see.
    double d = 0;
    const bool numero = Texto::LeNumero(texto, d);
    if (!Colunas::Avisa(m_p.Mensagens(), Colunas::Verifica(m_p.DBAUTO(), kTabelaPecOs, sCampo, texto, rotulosLinhaPecOs().value(sCampo),
                                                           regraLinhaPecOs(sCampo))))
        return false;
    valor = numero ? QVariant(d) : QVariant(texto);
    return true;
}

void TPecOs::Cancela()
{
    m_editando = m_nova = false;
    m_linha.clear();
}

bool TPecOs::Salva()
{
    if (!m_editando)
        return false;
    sCampoFoco.clear();
    IMensagens& msg = m_p.Mensagens();
    const QString aviso = QStringLiteral("Aviso");

    // A blank description would unlink the line from what was sold; only who may delete lines
    // may blank it (the line then goes when the grid is left).
    if (!m_nova && m_linha.value(kDesPecOs).toString().trimmed().isEmpty() && !m_p.TemAutorizacaoAcesso(83)) {
        msg.Aviso(s("Você não pode deixar a descrição do produto em branco (sem autorização para apagar produto). Nesse caso utilize o "
                    "botão direito do mouse e opte por excluir produto."),
                  aviso);
        m_linha.setValue(kDesPecOs, sDescrAnt.isEmpty() ? QStringLiteral("INFORME A DESCRICAO") : sDescrAnt);
    }
    bool okNum = true;
    const QVariant vQtd = m_linha.value(kQtdPecOs);
    double dQtd = vQtd.isNull() ? 0 : vQtd.toDouble(&okNum);
    if (okNum && dQtdAnt != 0 && difere(dQtd, dQtdAnt) && dQtd != 0 && !m_p.TemAutorizacaoAcesso(82)) {
        msg.Aviso(s("Você não tem autorização para altera a quantidade dos produtos."), aviso);
        if (!m_p.TemAutorizacao(82))
            m_linha.setValue(kQtdPecOs, dQtdAnt);
    }
    if (m_os.bCorrigindo) {
        if (copiaDifere())
            msg.Aviso(s("Não é possível TROCAR O PRODUTO e/ou alterar QUANTIDADES, VALORES, DESCRIÇÕES, UNIDADES e CÓDIGOS com a opção "
                        "CORRIGIR. Nesse caso utilize a função de REABRIR."),
                      aviso);
        restauraCopia();
    }
    const QString unidade = m_linha.value(kUnidPecOs).toString().toUpper();
    m_linha.setValue(kUnidPecOs, unidade);
    bool bInteiro = false;
    unidade.trimmed().toInt(&bInteiro);
    if (bInteiro)
        msg.Aviso(s("Utilize a coluna: UNID - para informar a unidade do produto. Exemplo: CX - caixa, UN - Unidade."), aviso);

    const QVariant vQtdAtual = m_linha.value(kQtdPecOs);
    dQtd = vQtdAtual.isNull() ? 0 : vQtdAtual.toDouble(&okNum);
    if (okNum) {
        // As typed, not as the column would round it: 1,001 has three decimals.
        const QString tQtd = Texto::FloatToStr(dQtd);
        const qsizetype virgula = tQtd.indexOf(QLatin1Char(','));
        const qsizetype decimais = virgula < 0 ? 0 : tQtd.size() - virgula - 1;
        if (unidade.trimmed().isEmpty()) {
            if (decimais > 1) {
                msg.Aviso(s("Digite apenas um número apos a virgula."), aviso);
                sCampoFoco = kQtdPecOs;
                return false;
            }
        } else if (!unidadeFracionada(unidade)) {
            if (virgula >= 0) {
                msg.Aviso(s("Utilize vírgula apenas para produtos com unidade LT(Litro) e MT(metro) e KG(Kilo); Registro não foi salvo."),
                          aviso);
                m_linha.setValue(kQtdPecOs, 1.0);
                sCampoFoco = kQtdPecOs;
                return false;
            }
        } else if (decimais > 1) {
            msg.Aviso(s("Digite apenas um número apos a vírgula, Registro não foi salvo"), aviso);
            sCampoFoco = kQtdPecOs;
            return false;
        }
    }
    // A negative price is refused, on an order as on a budget: turning it into another price
    // would store a value nobody typed.
    bool okUni = true;
    const QVariant vUni = m_linha.value(kUniPecOs);
    double dUni = vUni.isNull() ? 0 : vUni.toDouble(&okUni);
    if (okUni && dUni < 0) {
        msg.Aviso(s("O valor unitário do produto não pode ser negativo."), aviso);
        sCampoFoco = kUniPecOs;
        return false;
    }
    if (okUni && !m_nova && !bDiminuiValorPc && TCentavos::DeReais(dUni) < dValorAntesPc && !m_p.TemAutorizacao(192)) {
        m_linha.setValue(kUniPecOs, dValorAntesPc.Reais());
        dUni = dValorAntesPc.Reais();
        msg.Aviso(s("Sem autorização para diminuir o valor do produto."), aviso);
    }
    m_linha.setValue(QStringLiteral("CM_PLC_VEC"), m_os.Valor(QStringLiteral("CM_PLC_VEC")));
    m_linha.setValue(QStringLiteral("CM_COD_OS"), m_os.Codigo());
    if (m_os.Numero() > 0)
        m_linha.setValue(QStringLiteral("CM_NUM_OS"), m_os.Numero());
    m_linha.setValue(QStringLiteral("CM_TIP"), m_os.TipoLinhas());
    iCodPc = m_linha.value(kEst).isNull() ? -1 : m_linha.value(kEst).toInt();

    dQtd = m_linha.value(kQtdPecOs).isNull() ? 0 : m_linha.value(kQtdPecOs).toDouble(&okNum);
    if (!okNum || !okUni) {
        msg.Aviso(s("Não foi possível calcular o valor total dessa linha verifique o preenchimento dos campos."), aviso);
        return false;
    }
    m_linha.setValue(kQtdPecOs, dQtd);
    m_linha.setValue(kUniPecOs, dUni);
    m_linha.setValue(kTotPecOs, dUni * dQtd);
    // Nothing the columns cannot keep is posted (a unit value of 1e20 would have been wrapped
    // into the order's total).
    if (!cabe(m_linha))
        return false;
    // The unit value as its column keeps it (in cents), and the total from that one.
    dUni = Dinheiro::Arredonda(dUni);
    m_linha.setValue(kUniPecOs, dUni);
    m_linha.setValue(kTotPecOs, Dinheiro::Arredonda(dUni * dQtd));

    const QString apelido = m_linha.value(QStringLiteral("CM_APL_FUN")).toString().trimmed();
    QVariant fun;
    if (!apelido.isEmpty())
        fun = primeiroPecOs(m_p.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_COD_FUN FROM TAB_CAD_FUN WHERE CM_APL_FUN = :A"),
                       {{QStringLiteral("A"), apelido}});
    m_linha.setValue(QStringLiteral("CM_COD_FUN"), fun.isNull() ? -1 : fun.toInt());

    if (m_nova) {
        const int chave = m_p.GeraSequence(kTabelaPecOs, QStringLiteral("GEN_TAB_PEC_OS_ID"));
        if (chave == -1) {
            msg.Aviso(kSemChave, aviso);
            return false;
        }
        m_linha.setValue(kChavePecOs, chave);
        m_linha.setValue(QStringLiteral("CM_REV"), QStringLiteral("S"));
    }

    m_p.AbreCfgGer();
    const QSqlRecord prod = produto(m_linha.value(kEst));
    if (prod.isEmpty()) {
        m_linha.setValue(kEst, -1);
        m_linha.setValue(kCodPecOs, QString());
    } else if (prod.value(QStringLiteral("CM_DES_PROD")).toString().trimmed() == m_linha.value(kDesPecOs).toString().trimmed()) {
        m_linha.setValue(kCodPecOs, codigoDoProduto(prod));
    } else if (msg.Pergunta(s("A descrição da peça não corresponde a descrição cadastrada no ESTOQUE.\rCaso queira dar baixa no ESTOQUE "
                              "é necessário igualar a descrição da peça na Ordem de Serviço com a descrição no estoque.\rDeseja "
                              "igualar a descrição dessa peça com o ESTOQUE para dar baixa?"),
                            QStringLiteral("PERGUNTA"))) {
        m_linha.setValue(kDesPecOs, prod.value(QStringLiteral("CM_DES_PROD")));
        m_linha.setValue(kCodPecOs, codigoDoProduto(prod));
    } else {
        m_linha.setValue(kEst, -1);
        m_linha.setValue(kCodPecOs, QString());
        if (m_linha.value(QStringLiteral("CM_LMB_REV")).toInt() > 0) {
            msg.Aviso(s("O campo LEMBRAR EM(DIAS) desse produto será zerado, desativando o lembrete de revisão."), aviso);
            m_linha.setValue(QStringLiteral("CM_LMB_REV"), 0);
        }
    }
    if (m_os.bCorrigindo)
        restauraCopia();
    if (m_nova && m_p.bLogProd)
        m_registraLogProd = true;
    if (m_registraLogProd && m_p.bLogProd && !m_linha.value(kDesPecOs).toString().isEmpty())
        registraLogProd(QStringLiteral("INCLUIU PROD NA OS"), m_linha);
    m_registraLogProd = false;

    try {
        gravaLinha(m_linha, m_nova);
    } catch (const TErroBanco& e) {
        msg.Erro(e.Mensagem());
        if (m_nova)
            m_linha.setValue(kChavePecOs, QVariant());
        return false;
    }
    m_nova = false;
    m_editando = false;
    return depoisDeGravar([this] { return posChecagens(); });
}

// The line is stored (its own commit) when the steps after it run: a lost connection there says
// so, and never that the save was not made, which would have the user type the line again.
bool TPecOs::depoisDeGravar(const std::function<bool()>& passos)
{
    try {
        return passos();
    } catch (const TErroBanco& e) {
        m_bTotaisPendentes = true;
        m_p.Mensagens().Aviso(s(kTotaisPendentes).arg(conexaoPerdidaPecOs(e) ? s(kSemServidor) : e.Mensagem()), QStringLiteral("Aviso"));
        return true;
    }
}

bool TPecOs::posChecagens()
{
    recontaLinhas();
    // A fallback save has run the steps below itself.
    if (avisoEstoque())
        return true;
    const bool bMesclou = mescla();
    bDescrPc = true;
    recalculaTotais(true);
    const int iCodEst = bMesclou ? -1 : (m_linha.value(kEst).isNull() ? -1 : m_linha.value(kEst).toInt());
    if (!bMesclou && iCodEstAnt > 0 && iCodEstAnt != iCodEst && ZeraComissoes)
        ZeraComissoes(m_linha.value(kChavePecOs).toInt(), m_os.Codigo(), QStringLiteral("PROD"));
    return true;
}

bool TPecOs::avisoEstoque()
{
    m_p.AbreCfgGer();
    const bool bTerEst = Texto::StringToBoolean(m_p.QryCfgGer.Texto(QStringLiteral("CM_TER_EST")));
    const int iCodEst = m_linha.value(kEst).isNull() ? -1 : m_linha.value(kEst).toInt();
    if (iCodEst != iCodPc || bTerEst)
        bAvisou = false;
    if (bAvisou)
        return false;
    const QSqlRecord prod = produto(iCodEst);
    const double dQtd = num(m_linha, kQtdPecOs);
    if (!prod.isEmpty() && num(prod, QStringLiteral("CM_QTD_DSP")) < 0 && dQtd > 0) {
        const double dDisp = dQtd + num(prod, QStringLiteral("CM_QTD_DSP"));
        const double dVolta = (dQtdAnt > 0 && dDisp >= dQtdAnt) ? dQtdAnt : 0;
        const QString anterior = s("A quantidade será zerada, pois a quantidade disponível não é o suficiente para voltar a quantidade "
                                   "anterior.") +
                                 QStringLiteral("\r") + QStringLiteral("QUANTIDADE ANTERIOR:") +
                                 Texto::FormatFloat(QStringLiteral("#0.00"), dQtdAnt);
        bool bVolta = true;
        if (m_os.EhOrcamento()) {
            // A budget's lines take no stock: what is available is the product's own figure, and
            // only the budgets' setting asks about it.
            bVolta = false;
            if (Texto::StringToBoolean(m_p.QryCfgGer.Texto(QStringLiteral("CM_AVI_QTD_ORC")))) {
                // The walk-in budget counts what the line holds as available too, and says so.
                const QString disponivel = m_os.Tipo() == TOs::OrcamentoAvulso
                                               ? Texto::FloatToStr(dDisp) + QStringLiteral(" ") + s("disponível.")
                                               : Texto::FloatToStr(num(prod, QStringLiteral("CM_QTD_DSP")));
                bVolta = !m_p.Mensagens().Pergunta(s("A quantidade disponível em estoque não é suficiente.\r") + QStringLiteral("Existem apenas:") +
                                                       QStringLiteral("\r") + disponivel + QStringLiteral("\r") + s("Deseja continuar?"),
                                                   QStringLiteral("Pergunta"));
                if (bVolta && dVolta == 0 && dQtdAnt > 0)
                    m_p.Mensagens().Aviso(s("ATENÇÃO !!!!!\r") + anterior, QStringLiteral("Aviso"));
            }
        } else if (bTerEst) {
            QString texto = s("A quantidade disponível em estoque não é suficiente.\r") + QStringLiteral("Existem apenas:") +
                            QStringLiteral("\r") + Texto::FloatToStr(dDisp) + QStringLiteral(" ") + s("disponível");
            if (dVolta == 0 && dQtdAnt > 0)
                texto += QStringLiteral("\r") + s("ATENÇÃO !!!!!") + QStringLiteral("\r") + anterior;
            m_p.Mensagens().Aviso(texto, QStringLiteral("Aviso"));
        } else if (Texto::StringToBoolean(m_p.QryCfgGer.Texto(QStringLiteral("CM_AVI_QTD_ORC")))) {
            bVolta = !m_p.Mensagens().Pergunta(s("A quantidade disponivel em estoque não é suficiente.\rDeseja continuar?"),
                                               QStringLiteral("Aviso"));
            if (bVolta && dVolta == 0 && dQtdAnt > 0)
                m_p.Mensagens().Aviso(s("ATENÇÃO !!!!!\r") + anterior, QStringLiteral("Aviso"));
        } else {
            bVolta = false;
        }
        if (bVolta) {
            // Saved again at the fallback with every check; the before-values of this edit stay,
            // so going back to them asks no right again.
            m_editando = true;
            m_linha.setValue(kQtdPecOs, dVolta);
            // A budget's product stays as short after the line went back (its line took no
            // stock): the question answered is not asked again of the quantity it went back to.
            if (m_os.EhOrcamento())
                bAvisou = true;
            if (!Salva())
                m_editando = false;
            return true;
        }
    }
    bAvisou = true;
    return false;
}

bool TPecOs::mescla()
{
    m_p.AbreCfgGer();
    const int iCodEst = m_linha.value(kEst).isNull() ? -1 : m_linha.value(kEst).toInt();
    if (!Texto::StringToBoolean(m_p.QryCfgGer.Texto(QStringLiteral("CM_NAO_DUPLIC"))) || iCodEst <= 0)
        return false;
    const int iCodPos = m_linha.value(kChavePecOs).toInt();
    QSqlRecord outra = m_leituraLinha.Primeira(m_p.DBAUTO(),
                                               QStringLiteral("SELECT FIRST 1 %1 FROM TAB_PEC_OS WHERE CM_COD_OS = ? AND CM_COD_EST = ? AND "
                                                              "CM_COD_POS <> ? ORDER BY CM_COD_POS"),
                                               {m_os.Codigo(), iCodEst, iCodPos});
    if (outra.isEmpty())
        return false;
    m_p.Mensagens().Aviso(s("O programa está configurado para não aceitar duplicidade de produtos.\rSerá aumentada a quantidade do "
                            "produto e apagada a duplicidade. Atente para os valores!!!"),
                          QStringLiteral("Aviso"));
    const double dQtd = num(m_linha, kQtdPecOs);
    const double dSoma = unidadeFracionada(m_linha.value(kUnidPecOs).toString()) ? dQtd : TOs::FloatToInt(dQtd);
    const double dNova = num(outra, kQtdPecOs) + dSoma;
    outra.setValue(kQtdPecOs, dNova);
    outra.setValue(kTotPecOs, dNova * num(outra, kUniPecOs));
    if (!cabe(outra))
        return false;
    // The grown line, the emptied duplicate and the removal of empty lines stand or fall together.
    QSqlRecord vazia = m_linha;
    vazia.setValue(kQtdPecOs, 0.0);
    vazia.setValue(kDesPecOs, QString());
    vazia.setValue(kCodPecOs, QString());
    vazia.setValue(kUniPecOs, 0.0);
    vazia.setValue(kTotPecOs, 0.0);
    vazia.setValue(kEst, -1);
    try {
        TUnitOfWork uow(m_p.DBAUTO());
        gravaLinha(outra, false);
        gravaLinha(vazia, false);
        ApagaVazias();
        uow.Confirma();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    m_linha = vazia;
    return true;
}

void TPecOs::ApagaVazias()
{
    preparaPecOs(m_p.DBAUTO(),
            QStringLiteral("DELETE FROM TAB_PEC_OS WHERE CM_COD_OS = :C AND TRIM(COALESCE(CM_DES_PEC, '')) = '' AND "
                           "COALESCE(CM_VAL_TOT, 0) = 0"),
            {{QStringLiteral("C"), m_os.Codigo()}});
}

bool TPecOs::SaiDaGrade()
{
    if (m_editando && !Salva())
        return false;
    if (!m_os.TemOS())
        return true;
    // The order is saved from what the grid leaves: never over totals still to be worked out.
    // Still failing, the save is not made and the user is told why (to repeat it, when the
    // connection is gone).
    if (m_bTotaisPendentes && !recalculaTotais(false)) {
        m_p.Mensagens().Erro(m_sErroTotais);
        return false;
    }
    ApagaVazias();
    Abre();
    return true;
}

bool TPecOs::Exclui(int iCodPos)
{
    if (!SqlLinhasOs::PodeAlterar(m_p, m_os))
        return false;
    const int i = IndiceDe(iCodPos);
    if (i < 0)
        return false;
    if (m_os.Numero() > 0 && !bDelPC) {
        IMensagens::TPedidoID pedido;
        pedido.iCodTel = 83;
        if (!m_p.Mensagens().Identifica(m_p, pedido)) {
            m_p.Mensagens().Aviso(s("Usuário utilizado não possui autorização para excluir produtos da OS."), QStringLiteral("Aviso"));
            return false;
        }
    }
    if (!m_os.PodeMudar())
        return false;
    if (statusTrava(DevolveStatusSolicitacao(iCodPos))) {
        m_p.Mensagens().Aviso(s("Você não pode apagar produtos com solicitação ao estoque.\rMarque a solicitação como DEVOLVIDO ou apague "
                                "a solicitação antes de excluir esse produto."),
                              QStringLiteral("Aviso"));
        return false;
    }
    if (m_p.bLogProd)
        registraLogProd(QStringLiteral("EXCLUIU PROD DA OS"), m_linhas.at(i));
    preparaPecOs(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_PEC_OS WHERE CM_COD_POS = :P"), {{QStringLiteral("P"), iCodPos}});
    Cancela();
    recalculaTotais(true);
    return true;
}

// The guards of the two commands of the grid's menu, then the dialog: the number it was confirmed
// with, once the line is in edit.
std::optional<double> TPecOs::abreComando(int iCodPos, bool bDireito, int iCodTel, const QString& sRecusa,
                                          const QString& sJanela)
{
    if (!SqlLinhasOs::PodeAlterar(m_p, m_os) || IndiceDe(iCodPos) < 0)
        return std::nullopt;
    // An order without a number is still being made: its lines change freely.
    if (!bDireito && m_os.Numero() > 0) {
        IMensagens::TPedidoID pedido;
        pedido.iCodTel = iCodTel;
        if (!m_p.Mensagens().Identifica(m_p, pedido)) {
            m_p.Mensagens().Aviso(sRecusa, QStringLiteral("Aviso"));
            return std::nullopt;
        }
    }
    const std::optional<double> dNovo = AbreJanela(sJanela, {}).Escolha<double>();
    if (!dNovo || !Edita(iCodPos))
        return std::nullopt;
    return dNovo;
}

bool TPecOs::AlteraQuantidade(int iCodPos)
{
    const std::optional<double> dQtd =
        abreComando(iCodPos, bAltQtdPc, 82, s("Usuário utilizado não possui autorização para alterar a quantidade das produtos da OS."),
                    QStringLiteral("TFrmQtdPcOS"));
    if (!dQtd)
        return false;
    Define(kQtdPecOs, *dQtd);
    if (!Salva())
        return false;
    m_p.Mensagens().Informacao(s("Quantidade alterada com sucesso."), s("Informação"));
    return true;
}

bool TPecOs::AlteraValorUnitario(int iCodPos)
{
    const std::optional<double> dNovo =
        abreComando(iCodPos, bAltValorPc, 81, s("Usuário utilizado não possui autorização para alterar o valor dos produtos da OS."),
                    QStringLiteral("TFrmAltValPcOS"));
    if (!dNovo)
        return false;
    const double dValor = *dNovo;
    Define(kUniPecOs, dValor);
    if (!Salva())
        return false;
    if (!difere(num(linhaGravada(iCodPos), kUniPecOs), dValor))
        m_p.Mensagens().Informacao(s("Valor unitário alterado com sucesso."), s("Informação"));
    return true;
}

// ---- values of the whole order ----------------------------------------------------------------

// After a line is stored (its own commit), the order's totals and the lines' net values follow.
// A connection lost meanwhile (the server restarting) must not make the stored line look lost,
// nor leave the totals wrong: the work is tried again at once (the next statement attaches
// again, and a commit cut short has already waited for the server), and failing that it stays
// pending, the user told, until the next line, the grid's end or the next opening. Line and totals
// are not one transaction: the stock and discount questions between them would hold the
// product's and the order's rows from every other station while they wait for an answer.
bool TPecOs::recalculaTotais(bool bAvisa)
{
    m_bTotaisPendentes = false;
    QString motivo;
    for (int vez = 0; vez < 2; ++vez) {
        try {
            struct TRepassa {
                TOs& os;
                bool antes;
                ~TRepassa() { os.bRepassaErros = antes; }
            } repassa{m_os, m_os.bRepassaErros};
            m_os.bRepassaErros = true;
            m_os.RecalcOs();
            RecalcLiqPc();
            return true;
        } catch (const TErroBanco& e) {
            m_sErroTotais = e.Mensagem();
            motivo = conexaoPerdidaPecOs(e) ? s(kSemServidor) : e.Mensagem();
        }
    }
    m_bTotaisPendentes = true;
    if (bAvisa)
        m_p.Mensagens().Aviso(s(kTotaisPendentes).arg(motivo), QStringLiteral("Aviso"));
    return false;
}

void TPecOs::RecalcLiqPc()
{
    if (!m_os.TemOS())
        return;
    const QVariantMap c{{QStringLiteral("C"), m_os.Codigo()}};
    QSqlQuery o = preparaPecOs(m_p.DBAUTO(), QStringLiteral("SELECT CM_DES_PC FROM TAB_CAD_OS WHERE CM_COD_OS = :C"), c);
    if (!o.next())
        return;
    const TCentavos dDesPc = TCentavos::DeColuna(o.value(0));
    TUnitOfWork uow(m_p.DBAUTO());
    QSqlQuery q = preparaPecOs(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_POS, CM_VAL_TOT, CM_VAL_LIQ FROM TAB_PEC_OS WHERE CM_COD_OS = :C"), c);
    struct TLinhaLiq {
        int iCodPos;
        TCentavos dTot;
        QVariant vLiq;
    };
    QList<TLinhaLiq> lidas;
    // The discount is shared by the lines' own totals, which the order's product total is the sum
    // of: a repricing before the order's save has changed them while the stored total is still the
    // old one, and the net values must still add up to the new total less the discount.
    TCentavos valPcs;
    while (q.next()) {
        lidas << TLinhaLiq{q.value(0).toInt(), TCentavos::DeColuna(q.value(1)), q.value(2)};
        valPcs += lidas.last().dTot;
    }
    // Without a product total there is nothing to spread the discount over: each line keeps its
    // whole total (the division would give no number).
    const double dParte = valPcs.Positivo() ? dDesPc.Reais() * 100 / valPcs.Reais() : 0;
    QList<QPair<int, TCentavos>> liquidos;
    for (const TLinhaLiq& l : lidas) {
        // The line's share of the discount keeps its RoundTo2.
        const TCentavos dLiq = l.dTot.Positivo()
            ? TCentavos::DeCentavos(Dinheiro::Centavos(Texto::RoundTo2(l.dTot.Reais() - l.dTot.Reais() * dParte / 100)))
            : TCentavos();
        // A line that holds its net value already is not written again: nothing would change,
        // and its triggers would find nothing to do.
        if (l.vLiq.isNull() || TCentavos::DeColuna(l.vLiq) != dLiq)
            liquidos << qMakePair(l.iCodPos, dLiq);
    }
    SqlLinhasOs::ExecutaLote(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_PEC_OS SET CM_VAL_LIQ = ? WHERE CM_COD_POS = ?"), liquidos);
    uow.Confirma();
    // The lines as stored, unless one is being edited.
    if (!m_editando)
        TUnitOfWork::ReleAposConfirmar([this] { Abre(); }, m_p.Mensagens(), QStringLiteral("Os valores das peças foram gravados."));
}

void TPecOs::AtuValPc()
{
    if (!m_os.TemOS())
        return;
    const QVariantMap c{{QStringLiteral("C"), m_os.Codigo()}};
    const bool bVrj = tabelaDaOs(m_os) == QLatin1String("S");
    const QString preco = bVrj ? QStringLiteral("PR.CM_VAL_VRJ") : QStringLiteral("PR.CM_VAL_VND");
    TUnitOfWork uow(m_p.DBAUTO());
    QSqlQuery q = preparaPecOs(m_p.DBAUTO(),
                          QStringLiteral("SELECT P.CM_COD_POS, P.CM_QTD_POS, %1 FROM TAB_PEC_OS P "
                                         "JOIN TAB_CAD_PROD PR ON PR.CM_COD_EST = P.CM_COD_EST "
                                         "WHERE P.CM_COD_OS = :C AND P.CM_COD_EST > 0")
                              .arg(preco),
                          c);
    struct TPreco {
        int iCodPos;
        double dUni, dTot;
    };
    QList<TPreco> precos;
    while (q.next()) {
        const double dUni = q.value(2).toDouble();
        precos << TPreco{q.value(0).toInt(), dUni, q.value(1).toDouble() * dUni};
    }
    for (const TPreco& p : precos)
        preparaPecOs(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_PEC_OS SET CM_VAL_UNI = :U, CM_VAL_TOT = :T WHERE CM_COD_POS = :P"),
                {{QStringLiteral("U"), p.dUni}, {QStringLiteral("T"), p.dTot}, {QStringLiteral("P"), p.iCodPos}});
    uow.Confirma();
    RecalcLiqPc();
}

// ---- search and entry -------------------------------------------------------------------------

void TPecOs::Pesquisa(const QString& sTexto)
{
    sCampoFoco.clear();
    // A budget's search box asks first whether it was converted, then whether it is approved.
    if (m_os.EhOrcamento() && m_os.TemOS()) {
        if (m_os.OrcEfetivado(m_os.Codigo())) {
            m_os.OrcJaEfetivado();
            sCampoFoco = QStringLiteral("EdtNumOS");
            return;
        }
        if (m_os.RecusaNaoAprovado(kNaoAprovadoProduto))
            return;
    }
    QString sQtd, sBusca, sPadrao;
    switch (SqlLinhasOs::LePesquisa(m_p, m_os, sTexto, sQtd, sBusca, sPadrao)) {
    case SqlLinhasOs::TPesquisaLinha::Parada:
        return;
    case SqlLinhasOs::TPesquisaLinha::Recusada:
        sCampoFoco = QStringLiteral("EdtPesq");
        return;
    default:
        break;
    }
    // The box takes capitals; the codes and descriptions are compared in capitals over their
    // upper-cased indexes, the text always bound.
    QSqlQuery q = preparaPecOs(m_p.DBAUTO(),
                          QStringLiteral("SELECT FIRST 2 CM_COD_EST FROM TAB_CAD_PROD WHERE CM_DESTINACAO = 'VENDA' AND "
                                         "(CM_STA_TUS IS NULL OR CM_STA_TUS <> 'IN') AND "
                                         "(UPPER(CM_DES_PROD) STARTING WITH :T OR UPPER(CM_COD_ORG) STARTING WITH :T OR "
                                         "UPPER(CM_COD_AUT) STARTING WITH :T OR UPPER(CM_COD_FOR) STARTING WITH :T OR "
                                         "UPPER(CM_COD_AUT_LMP) STARTING WITH :T OR UPPER(CM_COD_FOR_LMP) STARTING WITH :T OR "
                                         "UPPER(CM_COD_BAR) STARTING WITH :T) ORDER BY CM_DES_PROD"),
                          {{QStringLiteral("T"), sBusca.toUpper()}});
    QList<int> achados;
    while (q.next())
        achados << q.value(0).toInt();
    if (achados.isEmpty()) {
        m_p.Mensagens().Aviso(QStringLiteral("Nenhum item encontrado."), QStringLiteral("Aviso"));
        return;
    }
    if (achados.size() == 1) {
        IncluiItem(sQtd, achados.first());
        sCampoFoco = QStringLiteral("EdtPesq");
        return;
    }
    abreLocalizador(sBusca);
}

// The product finder over the order's vehicle with its price and destination filters; its picks
// are added.
void TPecOs::abreLocalizador(const QString& sBusca)
{
    AddItemLista(AbreJanela(QStringLiteral("TFrmPesqProdGeral"),
                            {{"sVec", m_os.Texto(QStringLiteral("CM_VEC"))},
                             {"sPesq", sBusca},
                             {"iCodCtrVec", m_os.Valor(QStringLiteral("CM_CTR_VEC")).toInt()},
                             {"bFiltraValor", true},
                             {"bFiltraDestinacao", true}})
                     .Escolhidos<TProdutoEscolhido>());
}

void TPecOs::PesquisaGeral()
{
    sCampoFoco.clear();
    if (!SqlLinhasOs::PodeAlterar(m_p, m_os)) {
        sCampoFoco = QStringLiteral("EdtNumOS");
        return;
    }
    abreLocalizador(QString());
}

QStringList TPecOs::Vendedores()
{
    QStringList r{QStringLiteral("      ")};
    // The seller flag belongs to the staff register; until it has the column every member of
    // staff not dismissed is offered.
    const QString filtro = m_p.TemCampo(QStringLiteral("CM_VND_DOR"), QStringLiteral("TAB_CAD_FUN"))
                               ? QStringLiteral(" AND CM_VND_DOR = 'S'")
                               : QString();
    QSqlQuery q = preparaPecOs(m_p.DBAUTO(), QStringLiteral("SELECT CM_APL_FUN FROM TAB_CAD_FUN WHERE CM_DAT_DEM IS NULL AND "
                                                       "CM_APL_FUN IS NOT NULL") +
                                            filtro + QStringLiteral(" ORDER BY CM_APL_FUN"));
    while (q.next())
        r << q.value(0).toString().trimmed();
    return r;
}

TPecOs::TInclusao TPecOs::IncluiItem(const QString& sQtd, int iCodEst)
{
    if (!m_os.TemOS() || !m_os.PodeMudar(kNaoAprovadoProduto))
        return TInclusao::Recusado;
    bool ok = false;
    const double dQtd = Texto::StrToFloat(sQtd, &ok);
    if (!ok) {
        m_p.Mensagens().Aviso(s("Quantidade inválida!"), QStringLiteral("Aviso"));
        sCampoFoco = QStringLiteral("EdtPesq");
        return TInclusao::QtdInvalida;
    }
    if (!Colunas::Avisa(m_p.Mensagens(), Colunas::Verifica(m_p.DBAUTO(), kTabelaPecOs, kQtdPecOs, dQtd, rotulosLinhaPecOs().value(kQtdPecOs),
                                                           regraLinhaPecOs(kQtdPecOs)))) {
        sCampoFoco = QStringLiteral("EdtPesq");
        return TInclusao::QtdInvalida;
    }
    if (!SqlLinhasOs::QtdCabeNaColuna(m_p.DBAUTO(), kTabelaPecOs, kQtdPecOs, dQtd)) {
        m_p.Mensagens().Aviso(s("Quantidade inválida!"), QStringLiteral("Aviso"));
        sCampoFoco = QStringLiteral("EdtPesq");
        return TInclusao::QtdInvalida;
    }
    QSqlRecord existente = m_leituraLinha.Primeira(
        m_p.DBAUTO(), QStringLiteral("SELECT FIRST 1 %1 FROM TAB_PEC_OS WHERE CM_COD_OS = ? AND CM_COD_EST = ? ORDER BY CM_COD_POS"),
        {m_os.Codigo(), iCodEst});
    const QSqlRecord prod = produto(iCodEst);
    m_p.AbreCfgGer();
    // A budget's line takes no stock: nothing to check against what is available.
    if (!m_os.EhOrcamento() && !prod.isEmpty() && num(prod, QStringLiteral("CM_QTD_DSP")) < dQtd) {
        const QString texto = s("A quantidade disponível em estoque do produto:\r") + prod.value(QStringLiteral("CM_DES_PROD")).toString() +
                              QStringLiteral(" ") + s("não é suficiente.");
        if (Texto::StringToBoolean(m_p.QryCfgGer.Texto(QStringLiteral("CM_TER_EST")))) {
            m_p.Mensagens().Aviso(texto, QStringLiteral("Aviso"));
            return TInclusao::Recusado;
        }
        if (!m_p.Mensagens().Pergunta(texto + QStringLiteral("\r") + QStringLiteral("Deseja continuar?"), QStringLiteral("Pergunta")))
            return TInclusao::Recusado;
    }
    try {
        if (!existente.isEmpty()) {
            const QString status = DevolveStatusSolicitacao(existente.value(kChavePecOs).toInt());
            if (statusTrava(status)) {
                m_p.Mensagens().Aviso(s("O produto a ser incluído já consta na OS como ") + status + s(". Portanto não será incluído.") +
                                          QStringLiteral("\r") +
                                          s("Marque a solicitação como DEVOLVIDO ou apague a solicitação antes de incluir esse "
                                            "produto na OS."),
                                      QStringLiteral("Aviso"));
                return TInclusao::Recusado;
            }
            if (m_os.Numero() > 0)
                existente.setValue(QStringLiteral("CM_NUM_OS"), m_os.Numero());
            const double dNova = num(existente, kQtdPecOs) + dQtd;
            existente.setValue(kQtdPecOs, dNova);
            existente.setValue(kTotPecOs, dNova * num(existente, kUniPecOs));
            if (!cabe(existente))
                return TInclusao::Recusado;
            gravaLinha(existente, false);
        } else {
            if (prod.isEmpty())
                return TInclusao::Recusado;
            const double dTotal = dQtd * PrecoVenda(iCodEst).Reais();
            if (!Colunas::Avisa(m_p.Mensagens(),
                                Colunas::Verifica(m_p.DBAUTO(), kTabelaPecOs, kTotPecOs, dTotal, rotulosLinhaPecOs().value(kTotPecOs))))
                return TInclusao::Recusado;
            const int chave = m_p.GeraSequence(kTabelaPecOs, QStringLiteral("GEN_TAB_PEC_OS_ID"));
            if (chave == -1) {
                m_p.Mensagens().Aviso(kSemChave, QStringLiteral("Aviso"));
                return TInclusao::Recusado;
            }
            QSqlRecord nova = m_p.DBAUTO().record(kTabelaPecOs);
            const double dUni = PrecoVenda(iCodEst).Reais();
            nova.setValue(QStringLiteral("CM_COD_OS"), m_os.Codigo());
            if (m_os.Numero() > 0)
                nova.setValue(QStringLiteral("CM_NUM_OS"), m_os.Numero());
            nova.setValue(kChavePecOs, chave);
            nova.setValue(QStringLiteral("CM_TIP"), m_os.TipoLinhas());
            nova.setValue(kEst, iCodEst);
            nova.setValue(kDesPecOs, prod.value(QStringLiteral("CM_DES_PROD")));
            nova.setValue(kUnidPecOs, prod.value(QStringLiteral("CM_UNI_DAD")).toString().toUpper());
            nova.setValue(kCodPecOs, codigoDoProduto(prod));
            nova.setValue(kUniPecOs, dUni);
            nova.setValue(kQtdPecOs, dQtd);
            nova.setValue(QStringLiteral("CM_PLC_VEC"), m_os.Valor(QStringLiteral("CM_PLC_VEC")));
            nova.setValue(kTotPecOs, dQtd * dUni);
            nova.setValue(QStringLiteral("CM_REV"), QStringLiteral("S"));
            nova.setValue(QStringLiteral("CM_COBRADO_DE"), m_os.Valor(QStringLiteral("CM_COD_SEG")).toInt() < 1
                                                                ? QStringLiteral("CLIENTE")
                                                                : QStringLiteral("SEGURADORA"));
            nova.setValue(QStringLiteral("CM_LMB_REV"), 0);
            nova.setValue(QStringLiteral("CM_LMB_ADO"), QStringLiteral("N"));
            nova.setValue(QStringLiteral("CM_COD_FUN"), -1);
            if (m_p.bLogProd)
                registraLogProd(QStringLiteral("INCLUIU PROD NA OS"), nova);
            gravaLinha(nova, true);
        }
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return TInclusao::Recusado;
    }
    depoisDeGravar([this] {
        recontaLinhas();
        return recalculaTotais(true);
    });
    return TInclusao::Incluido;
}

void TPecOs::AddItemLista(const QList<TProdutoEscolhido>& escolhidos)
{
    for (const TProdutoEscolhido& e : escolhidos)
        if (IncluiItem(e.sQtd, e.iCodEst) == TInclusao::QtdInvalida)
            return;
}

// ---- the look-up cells of the free grid ------------------------------------------------------

QString TPecOs::ChaveCodigo()
{
    m_p.AbreCfgGer();
    return m_p.QryCfgGer.Texto(QStringLiteral("CM_CMP_BUS")).trimmed().toUpper() == QLatin1String("LOJA")
               ? QStringLiteral("CM_COD_AUT")
               : QStringLiteral("CM_COD_FOR");
}

namespace {

// "Venda" of a list's row, as a line of that product would take it (PrecoVenda): the "Venda 2"
// price alone under that table, a missing price as 0.
const QString kVendaLista =
    QStringLiteral("CASE WHEN :VRJ = 'S' THEN COALESCE(P.CM_VAL_VRJ, 0) ELSE COALESCE(P.CM_VAL_VND, 0) END VENDA");

// A look-up list: its statement with the price table and the typed start bound, and the
// column titles it shows.
void abreLista(TModeloConsulta& modelo, TDMPrincipal& p, const QString& sTabela, const QString& sql, const QString& sPrefixo,
               const QList<QPair<QString, QString>>& titulos)
{
    QSqlQuery q(p.DBAUTO());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw TErroBanco(q.lastError());
    q.bindValue(QStringLiteral(":VRJ"), sTabela);
    q.bindValue(QStringLiteral(":PREFIXO"), sPrefixo.toUpper());
    Executa(q);
    modelo.setQuery(std::move(q));
    for (const auto& [campo, titulo] : titulos) {
        const int c = modelo.Coluna(campo);
        if (c >= 0)
            modelo.setHeaderData(c, Qt::Horizontal, titulo);
    }
}

} // namespace

void TPecOs::ListaCodigos(TModeloConsulta& modelo, QString& sTipo, const QString& sPrefixo)
{
    if (sTipo != QLatin1String("Fabricante") && sTipo != QLatin1String("Montadora"))
        sTipo = QStringLiteral("Loja");
    const QString busca = sTipo == QLatin1String("Fabricante")  ? QStringLiteral("CM_COD_FOR")
                          : sTipo == QLatin1String("Montadora") ? QStringLiteral("CM_COD_ORG")
                                                                 : QStringLiteral("CM_COD_AUT");
    const bool bLoja = ChaveCodigo() == QLatin1String("CM_COD_AUT");
    const QString codigos = bLoja ? QStringLiteral("P.CM_COD_AUT, P.CM_COD_FOR") : QStringLiteral("P.CM_COD_FOR, P.CM_COD_AUT");
    abreLista(modelo, m_p, tabelaDaOs(m_os),
              QStringLiteral("SELECT %1, P.CM_COD_ORG, P.CM_DES_PROD, F.CM_DES_FAB FABRICANTE, "
                             "%3, P.CM_QTD_DSP, P.CM_COD_EST, P.CM_UNI_DAD FROM TAB_CAD_PROD P "
                             "LEFT JOIN TAB_CAD_FAB F ON F.CM_COD_FAB = P.CM_COD_FAB "
                             "WHERE P.CM_DESTINACAO = 'VENDA' AND (P.CM_STA_TUS IS NULL OR P.CM_STA_TUS <> 'IN') AND "
                             "UPPER(P.%2) STARTING WITH :PREFIXO ORDER BY P.%2")
                  .arg(codigos, busca, kVendaLista),
              sPrefixo,
              {{QStringLiteral("CM_COD_AUT"), s("Cód Loja")},
               {QStringLiteral("CM_COD_FOR"), s("Cód Fabricante")},
               {QStringLiteral("CM_COD_ORG"), s("Cód Montadora")},
               {QStringLiteral("CM_DES_PROD"), s("Descrição")},
               {QStringLiteral("FABRICANTE"), QStringLiteral("Fabricante")},
               {QStringLiteral("VENDA"), QStringLiteral("Venda(R$)")},
               {QStringLiteral("CM_QTD_DSP"), QStringLiteral("Disponivel")}});
}

void TPecOs::ListaDescricoes(TModeloConsulta& modelo, const QString& sPrefixo)
{
    abreLista(modelo, m_p, tabelaDaOs(m_os),
              QStringLiteral("SELECT P.CM_DES_PROD, F.CM_DES_FAB FABRICANTE, P.CM_COD_AUT, P.CM_COD_FOR, "
                             "%1, P.CM_QTD_DSP, (SELECT RESULT FROM APLICACAO(P.CM_COD_EST)) APLICACAO, P.CM_COD_EST, P.CM_UNI_DAD "
                             "FROM TAB_CAD_PROD P LEFT JOIN TAB_CAD_FAB F ON F.CM_COD_FAB = P.CM_COD_FAB "
                             "WHERE (P.CM_STA_TUS IS NULL OR P.CM_STA_TUS <> 'IN') AND UPPER(P.CM_DES_PROD) STARTING WITH :PREFIXO "
                             "ORDER BY P.CM_DES_PROD")
                  .arg(kVendaLista),
              sPrefixo,
              {{QStringLiteral("CM_DES_PROD"), s("Descrição")},
               {QStringLiteral("FABRICANTE"), QStringLiteral("Fabricante")},
               {QStringLiteral("CM_COD_AUT"), s("Cód Loja")},
               {QStringLiteral("CM_COD_FOR"), s("Cód Fabricante")},
               {QStringLiteral("VENDA"), QStringLiteral("Venda(R$)")},
               {QStringLiteral("CM_QTD_DSP"), QStringLiteral("Disponivel")},
               {QStringLiteral("APLICACAO"), s("Aplicação")}});
}

QString TPecOs::TextoBusca(const QString& sTexto, QChar tecla)
{
    return tecla.isLetterOrNumber() ? sTexto + tecla.toUpper() : sTexto;
}

void TPecOs::QtdPadrao()
{
    if (!m_editando)
        return;
    const QVariant q = m_linha.value(kQtdPecOs);
    if (q.isNull() || q.toString().trimmed().isEmpty())
        m_linha.setValue(kQtdPecOs, 1.0);
    else if (q.toDouble() < 0)
        m_linha.setValue(kQtdPecOs, -q.toDouble());
}

bool TPecOs::AvisoSemVendedores(const QStringList& vendedores)
{
    for (const QString& v : vendedores)
        if (!v.trimmed().isEmpty())
            return true;
    m_p.Mensagens().Informacao(s("O campo VENDEDOR é preenchido APENAS com funcionários que: Estão cadastrados, sem DATA DE DEMISSÃO e "
                                 "habilitado para aparecer na grade de PRODUTOS. Para cadastrar um funcionário acesse a aba: "
                                 "PROFISSIONAIS e clique em: CADASTRO."),
                               s("Informação"));
    return false;
}

bool TPecOs::AvisoCadastroVazio()
{
    const QVariant menor = primeiroPecOs(m_p.DBAUTO(), QStringLiteral("SELECT MIN(CM_COD_EST) FROM TAB_CAD_PROD"));
    if (!menor.isNull() && menor.toInt() != 0)
        return false;
    m_p.Mensagens().Informacao(
        s("O preenchimento do campo CÓDIGO só aceitará produtos cadastradas em estoque. Para cadastrar um produtos acesse a aba: "
          "PRODUTOS e clique em: CADASTRO DE PRODUTOS.\r\rOBS: OS DEMAIS CAMPOS DA GRADE PODEM SER PREENCHIDOS SEM A NECESSIDADE "
          "DE UTILIZAR UM PRODUTO CADASTRADO NO ESTOQUE!"),
        s("Informação"));
    return true;
}

bool TPecOs::AntesDaLista(int iCodPosAtual)
{
    if (!m_editando) {
        if (m_linhas.isEmpty() || IndiceDe(iCodPosAtual) < 0) {
            if (!Insere(iCodPosAtual))
                return false;
        } else if (!Edita(iCodPosAtual)) {
            return false;
        }
    }
    QtdPadrao();
    return true;
}

bool TPecOs::EscolheProduto(int iCodEst, bool bPelaDescricao)
{
    if (!m_editando)
        return false;
    const QSqlRecord prod = produto(iCodEst);
    if (prod.isEmpty())
        return false;
    m_linha.setValue(kUniPecOs, PrecoVenda(iCodEst).Reais());
    m_linha.setValue(kUnidPecOs, prod.value(QStringLiteral("CM_UNI_DAD")));
    m_linha.setValue(kEst, iCodEst);
    if (bPelaDescricao) {
        m_p.AbreCfgGer();
        m_linha.setValue(kCodPecOs, codigoDoProduto(prod));
    } else {
        m_linha.setValue(kCodPecOs, prod.value(ChaveCodigo()));
    }
    // The register's description links the line (the link check of the save compares them).
    m_linha.setValue(kDesPecOs, prod.value(QStringLiteral("CM_DES_PROD")));
    QtdPadrao();
    m_linha.setValue(kTotPecOs, num(m_linha, kQtdPecOs) * num(m_linha, kUniPecOs));
    return Salva();
}

bool TPecOs::SaiDaColuna(const QString& sCampo, const QString& sTextoCelula)
{
    if (!m_editando)
        return true;
    if (sCampo == kQtdPecOs && sTextoCelula.contains(QLatin1Char(',')))
        return true;
    return Salva();
}

void TPecOs::AvisoGradeEstoque(bool bDuploClique)
{
    const QString inicio = s("O programa está configurado para utilizar apenas produtos cadastrados no CADASTRO DE PRODUTOS\rNesse caso, "
                             "para inserir produtos na grade, utilize o campo:PESQUISAR.\r\rNOTA: Para utilizar produtos que não estão "
                             "cadastrados no CADASTRO DE PRODUTOS, clique na aba: ADMINISTRAÇÃO, ");
    const QString meio = bDuploClique ? s("abra a janela de CONFIGURAÇÕES") : s("botão: CONFIGURAÇÕES > DO PROGRAMA -");
    m_p.Mensagens().Informacao(inicio + meio + s(" e desmarque a opção: Permitir apenas produtos que existem no cadastro."),
                               s("Informação"));
    sCampoFoco = QStringLiteral("EdtPesq");
}

bool TPecOs::EntraGrade()
{
    if (!m_os.TemOS() || !m_os.bOSbloq)
        return true;
    if (m_p.Mensagens().Pergunta(s("Essa OS foi bloqueada. Para alterar alguma informação dessa OS é necessário desbloqueá-la.\rDeseja "
                                   "desbloquear essa OS?"),
                                 QStringLiteral("Pergunta")) &&
        DesbloqueiaOS)
        DesbloqueiaOS();
    sCampoFoco = QStringLiteral("EdtNumOS");
    return false;
}

// ---- read-only functions of the grids ----------------------------------------------------------

void TPecOs::LocalizacaoNoEstoque(int iCodPos)
{
    const QString info = s("Informação");
    const int i = IndiceDe(iCodPos);
    if (i < 0) {
        m_p.Mensagens().Informacao(QStringLiteral("Nenhum produto selecionado para mostrar a localização"), info);
        return;
    }
    m_p.AbreCfgGer();
    const QSqlRecord prod = produto(m_linhas.at(i).value(kEst));
    if (prod.isEmpty()) {
        m_p.Mensagens().Informacao(s("Esse produto não está cadastrado no estoque portanto não possui uma localização."), info);
        return;
    }
    QString local;
    if (m_p.QryCfgGer.Texto(QStringLiteral("CM_TIP_LOCAL")).trimmed() != QLatin1String("AT")) {
        local = prod.value(QStringLiteral("CM_LOC_EST")).toString().trimmed();
        if (local.isEmpty()) {
            m_p.Mensagens().Informacao(s("A localização desse produto não está definida no estoque."), info);
            return;
        }
    } else {
        const int iCodLoc = prod.value(QStringLiteral("CM_COD_LOC")).toInt();
        QSqlQuery q = preparaPecOs(m_p.DBAUTO(), QStringLiteral("SELECT CM_DES_CRI FROM TAB_LOCAL_PROD WHERE CM_COD_LOCAL = :L"),
                              {{QStringLiteral("L"), iCodLoc}});
        if (iCodLoc < 1 || !q.next()) {
            m_p.Mensagens().Informacao(s("A localização desse produto não está definida no estoque."), info);
            return;
        }
        local = q.value(0).toString().trimmed();
        if (local.isEmpty()) {
            m_p.Mensagens().Informacao(s("A localização dessa peça não está definida no estoque."), info);
            return;
        }
    }
    m_p.Mensagens().Informacao(QStringLiteral("O produto: ") + m_linhas.at(i).value(kDesPecOs).toString() + QStringLiteral("\r") +
                                   s("Está localizado no: ") + local,
                               info);
}

bool TPecOs::DetalharProdutos(int iCodPos)
{
    if (!m_os.TemOS()) {
        m_p.Mensagens().Aviso(s("Cadastre uma OS antes de utilizar essa função."), QStringLiteral("Aviso"));
        return false;
    }
    if (m_linhas.isEmpty() || (IndiceDe(iCodPos) < 0 && !m_editando)) {
        m_p.Mensagens().Aviso(s("Cadastre uma peça antes de utilizar essa função."), QStringLiteral("Aviso"));
        return false;
    }
    if (m_os.NaoSalva()) {
        if (!m_p.Mensagens().Pergunta(s("Antes de utilizar essa função é necessário salvar a OS. Deseja salvar agora?"),
                                      QStringLiteral("Pergunta"))) {
            sCampoFoco = QStringLiteral("EdtPesq");
            return false;
        }
        // The order's save numbers it and copies the number into its product and service lines.
        if (!m_os.Salva())
            return false;
    }
    if (m_editando && !Salva())
        return false;
    AbreJanela(QStringLiteral("TFrmDetPeca"), {{"iCodOS", m_os.Codigo()}});
    Abre();
    return true;
}
