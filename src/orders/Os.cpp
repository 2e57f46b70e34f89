#include "orders/Os.h"

#include "core/StatusDocumento.h"
#include "database/Colunas.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "services/DesOs.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "posting/Querys1.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QCoreApplication>
#include <QSqlField>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>

namespace {

const QString kCodOs = QStringLiteral("CM_COD_OS");
const QString kNumOs = QStringLiteral("CM_NUM_OS");
const QString kEmAberto = ::Codigo(TStatusDocumento::EmAberto);
const char* const kEmFeituraOs = "Existe uma OS sendo feita, salve ou cancele essa OS antes de utilizar essa função.";
const char* const kEmFeituraOrc = "Existe um Orçamento sendo feito, salve ou cancele esse Orçamento antes de utilizar essa função.";

// The price list and the six values a correction may not change, in the snapshot's order.
const char* const kValores[7] = {"CM_TIP_VRJ", "CM_VAL_TOT", "CM_VAL_DES", "CM_VAL_PCS", "CM_DES_PC", "CM_VAL_SVS", "CM_DES_SV"};

bool numerico(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// Values as the engine keeps them: numbers to the cent, texts and dates by their text.
bool igual(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (numerico(a) || numerico(b))
        return std::llround(a.toDouble() * 10000) == std::llround(b.toDouble() * 10000);
    if (a.metaType().id() == QMetaType::QDate || b.metaType().id() == QMetaType::QDate)
        return a.toDate() == b.toDate();
    if (a.metaType().id() == QMetaType::QTime || b.metaType().id() == QMetaType::QTime)
        return a.toTime() == b.toTime();
    return a.toString() == b.toString();
}

QSqlQuery prepara(const QSqlDatabase& db, const QString& sql, const QVariantMap& valores = {})
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        q.bindValue(QLatin1Char(':') + it.key(), it.value());
    return q;
}

QVariant primeiro(const QSqlDatabase& db, const QString& sql, const QVariantMap& valores = {})
{
    QSqlQuery q = prepara(db, sql, valores);
    Executa(q);
    return q.next() ? q.value(0) : QVariant();
}

void roda(const QSqlDatabase& db, const QString& sql, const QVariantMap& valores)
{
    QSqlQuery q = prepara(db, sql, valores);
    Executa(q);
}


// The captions of the header's fields, for the notice of a value the column cannot keep.
const QHash<QString, QString>& rotulosOs()
{
    static const QHash<QString, QString> r = {
        {QStringLiteral("CM_KM_OS"), QStringLiteral("Quilometragem")},
        {QStringLiteral("CM_KM_GAR"), QStringLiteral("Garantia (km)")},
        {QStringLiteral("CM_MES_GAR"), QStringLiteral("Garantia (meses)")},
        {QStringLiteral("CM_PRI_OS"), QStringLiteral("Prisma")},
        {QStringLiteral("CM_NOM_CLI"), s("Razão Social/Nome")},
        {QStringLiteral("CM_CNPJ_CLI"), QStringLiteral("CNPJ/CPF")},
        {QStringLiteral("CM_TEL_CLI"), QStringLiteral("Telefone")},
        {QStringLiteral("CM_CEL_CLI"), QStringLiteral("Celular")},
        {QStringLiteral("CM_MAIL_CLI"), QStringLiteral("e-mail")},
        {QStringLiteral("CM_NUM_NF"), QStringLiteral("NFS-e")},
        {QStringLiteral("CM_NUM_NFE"), QStringLiteral("NF-e")},
        {QStringLiteral("CM_NUM_NFCE"), QStringLiteral("NFC-e")},
        {QStringLiteral("CM_OBS_INT"), s("Observação interna")},
        {QStringLiteral("CM_OBS_IMP"), s("Observação impressa")},
        {QStringLiteral("CM_VAL_DES"), QStringLiteral("Desconto geral")},
        {QStringLiteral("CM_DES_PC"), QStringLiteral("Desconto nos produtos")},
        {QStringLiteral("CM_DES_SV"), s("Desconto nos serviços")},
        {QStringLiteral("CM_VAL_PCS"), QStringLiteral("Total dos produtos")},
        {QStringLiteral("CM_VAL_SVS"), s("Total dos serviços")},
        {QStringLiteral("CM_VAL_TOT"), QStringLiteral("Total")},
    };
    return r;
}

} // namespace

TOs::TOs(TDMPrincipal& principal, TTipo tipo) : m_p(principal), m_tipo(tipo) {}

QString TOs::TextoVeiculo(const QString& modelo, QString versao)
{
    versao = versao.trimmed();
    if (versao == QLatin1String("PADRAO"))
        versao.clear();
    versao.remove(QStringLiteral("NAO DEFINIDA"));
    return (modelo.trimmed() + QLatin1Char(' ') + versao.trimmed()).trimmed();
}

QString TOs::TipoLinhas() const { return EhOrcamento() ? QStringLiteral("OC") : QStringLiteral("OS"); }

QString TOs::OrigemOrcamento() const
{
    return m_tipo == Orcamento ? QStringLiteral("CLI") : m_tipo == OrcamentoAvulso ? QStringLiteral("AVU") : QString();
}

QString TOs::Gerador() const
{
    return m_tipo == Orcamento         ? QStringLiteral("GER_OC_CLI_NUM")
           : m_tipo == OrcamentoAvulso ? QStringLiteral("GER_OC_AV_NUM")
                                       : QStringLiteral("GER_OC_NUM");
}

QString TOs::filtroTipo() const
{
    return m_tipo == Orcamento         ? QStringLiteral("CM_TIP = 'OC' AND CM_TIP_ORC = 'CLI'")
           : m_tipo == OrcamentoAvulso ? QStringLiteral("CM_TIP = 'OC' AND CM_TIP_ORC = 'AVU'")
                                       : QStringLiteral("CM_TIP = 'OS'");
}

QString TOs::ordemNumero(bool bDesc) const
{
    // The budgets' numbers lie among the orders': sorting by kind too lets the kind-and-number
    // indexes reach the budgets' end without walking past the orders.
    if (EhOrcamento())
        return bDesc ? QStringLiteral(" ORDER BY CM_TIP DESC, CM_NUM_OS DESC") : QStringLiteral(" ORDER BY CM_TIP ASC, CM_NUM_OS ASC");
    return bDesc ? QStringLiteral(" ORDER BY CM_NUM_OS DESC") : QStringLiteral(" ORDER BY CM_NUM_OS ASC");
}

QString TOs::txt(const char* sOs, const char* sOrc) const { return s(EhOrcamento() ? sOrc : sOs); }

// ---- budget guards --------------------------------------------------------------------------

bool TOs::OrcEfetivado(int iCodOs)
{
    if (!m_p.TemTabela(QStringLiteral("TAB_CTR_EFT")))
        return false;
    return primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_CTR_EFT WHERE CM_COD_OS = :C"), {{QStringLiteral("C"), iCodOs}})
               .toInt() > 0;
}

void TOs::OrcJaEfetivado()
{
    m_p.Mensagens().Informacao(s("Esse orçamento já foi efetivado e transformado em OS."), QStringLiteral("Aviso"));
    // What was typed is dropped; the range's last budget is shown instead.
    m_editando = false;
    QVariantMap v;
    if (bSoCliente && TemOS())
        v.insert(QStringLiteral("CLI"), Valor(QStringLiteral("CM_COD_CLI")));
    const QVariant cod = primeiro(m_p.DBAUTO(),
                                  QStringLiteral("SELECT FIRST 1 CM_COD_OS FROM TAB_CAD_OS WHERE ") + filtroTipo() +
                                      QStringLiteral(" AND CM_NUM_OS IS NOT NULL") + condicaoFaixa() + ordemNumero(true),
                                  v);
    if (cod.isValid() && Abre(cod.toInt()))
        return;
    m_linha.clear();
    m_lida.clear();
    LeLimites(true);
}

bool TOs::NaoAprovado() const { return Texto(QStringLiteral("CM_NAO_APR")).trimmed() == QLatin1String("True"); }

bool TOs::RecusaNaoAprovado(const char* sTexto)
{
    if (!NaoAprovado())
        return false;
    m_p.Mensagens().Aviso(s(sTexto ? sTexto
                                   : "Você não pode alterar um Orçamento marcado como \"NÃO APROVADO\", desmarque essa opção antes de "
                                     "alterar o Orçamento."),
                          QStringLiteral("Aviso"));
    sCampoFoco = QStringLiteral("EdtNumOS");
    return true;
}

// ---- the row --------------------------------------------------------------------------------

bool TOs::Abre(int iCodOs)
{
    m_linha = m_leitura.Primeira(m_p.DBAUTO(), QStringLiteral("SELECT %1 FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {iCodOs});
    m_editando = false;
    m_fimAbaixo = m_fimAcima = false;
    bCorrigindo = false;
    bOSbloq = false;
    if (m_linha.isEmpty()) {
        m_lida.clear();
        iQtdProdOS = iQtdSvOS = 0;
        return false;
    }
    m_lida = m_linha;
    const QString bloq = Texto(QStringLiteral("CM_BLO_QUE")).trimmed();
    bOSbloq = !bloq.isEmpty() && bloq != QLatin1String("N");
    bCorrigindo = Status() == QLatin1String("CORRIGINDO");
    const QVariantMap chave{{QStringLiteral("C"), iCodOs}};
    iQtdProdOS = primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_PEC_OS WHERE CM_COD_OS = :C"), chave).toInt();
    iQtdSvOS = primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_SVC_OS WHERE CM_COD_OS = :C"), chave).toInt();
    LeLimites();
    // The order shown is the main window's current customer and vehicle.
    m_p.ClienteAtual.iCodCli = Valor(QStringLiteral("CM_COD_CLI")).toInt();
    m_p.ClienteAtual.iCodCtr = Valor(QStringLiteral("CM_CTR_VEC")).toInt();
    m_p.ClienteAtual.sNome = Texto(QStringLiteral("CM_NOM_CLI"));
    return true;
}

int TOs::Codigo() const { return TemOS() ? Valor(kCodOs).toInt() : 0; }
int TOs::Numero() const { return TemOS() ? Valor(kNumOs).toInt() : 0; }

QVariant TOs::Valor(const QString& coluna) const { return m_linha.value(coluna); }

void TOs::define(const QString& coluna, const QVariant& valor) { m_linha.setValue(coluna, valor); }

bool TOs::DefineCampo(const QString& coluna, const QVariant& valor)
{
    if (!TemOS() || m_linha.indexOf(coluna) < 0 || coluna == kCodOs)
        return false;
    // A budget's header is shut like its lines: converted, or marked not approved.
    if (EhOrcamento() && !m_editando && (OrcEfetivado(Codigo()) || NaoAprovado())) {
        if (OrcEfetivado(Codigo()))
            OrcJaEfetivado();
        else
            RecusaNaoAprovado();
        sCampoFoco = QStringLiteral("EdtNumOS");
        return false;
    }
    // What the column cannot keep is refused before an edit starts.
    QVariant v = valor;
    if (!cabe(coluna, v))
        return false;
    if (!m_editando && !Edita())
        return false;
    define(coluna, v);
    return true;
}

bool TOs::cabe(const QString& coluna, QVariant& valor)
{
    if (Colunas::Aceita(m_p.Mensagens(), m_p.DBAUTO(), QStringLiteral("TAB_CAD_OS"), coluna, valor, rotulosOs().value(coluna)))
        return true;
    sCampoFoco = QStringLiteral("EdtNumOS");
    return false;
}

bool TOs::Edita()
{
    if (!TemOS())
        return false;
    if (m_editando)
        return true;
    m_sTipoVrj = Texto(QStringLiteral("CM_TIP_VRJ"));
    if (!bReabreOS && !PodeAlterarOS(Codigo()))
        return false;
    for (int i = 0; i < 7; ++i)
        m_ant[i] = Valor(QString::fromLatin1(kValores[i]));
    m_datSaiAnt = Valor(QStringLiteral("CM_DAT_SAI"));
    m_horSaiAnt = Valor(QStringLiteral("CM_HOR_SAI"));
    bReabreOS = false;
    m_editando = true;
    return true;
}

// ---- shown values ---------------------------------------------------------------------------

TCentavos TOs::SubTotal() const
{
    return num(QStringLiteral("CM_VAL_DES")) + num(QStringLiteral("CM_VAL_TOT")) + num(QStringLiteral("CM_DES_SV")) +
           num(QStringLiteral("CM_DES_PC"));
}

TCentavos TOs::Descontos() const
{
    return num(QStringLiteral("CM_DES_SV")) + num(QStringLiteral("CM_VAL_DES")) + num(QStringLiteral("CM_DES_PC"));
}

double TOs::PorcGer() const
{
    const TCentavos des = num(QStringLiteral("CM_VAL_DES"));
    if (!des.Positivo())
        return 0;
    const TCentavos sub = SubTotal();
    return sub.Positivo() ? des.Reais() * 100 / sub.Reais() : 0;
}

double TOs::PorcPc() const
{
    const TCentavos pcs = num(QStringLiteral("CM_VAL_PCS"));
    if (num(QStringLiteral("CM_VAL_DES")).Positivo() || !pcs.Positivo())
        return 0;
    return num(QStringLiteral("CM_DES_PC")).Reais() * 100 / pcs.Reais();
}

double TOs::PorcSv() const
{
    const TCentavos svs = num(QStringLiteral("CM_VAL_SVS"));
    if (num(QStringLiteral("CM_VAL_DES")).Positivo() || !svs.Positivo())
        return 0;
    return num(QStringLiteral("CM_DES_SV")).Reais() * 100 / svs.Reais();
}

QString TOs::Gerente() const
{
    const QVariant fun = Valor(QStringLiteral("CM_COD_FUN"));
    if (!fun.isNull() && fun.toInt() > 0) {
        const QVariant apl = primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_APL_FUN FROM TAB_CAD_FUN WHERE CM_COD_FUN = :F"),
                                      {{QStringLiteral("F"), fun.toInt()}});
        if (apl.isValid())
            return apl.toString();
    }
    return s("Não selecionado");
}

int TOs::KmExibido() const
{
    const QString km = Texto(QStringLiteral("CM_KM_OS")).trimmed();
    if (km.isEmpty())
        return 0;
    // The reading is shown as the plain number it was typed as: a tenths digit belongs to a
    // drawn odometer, and on a label it multiplied the reading by ten.
    bool ok = false;
    const int v = km.toInt(&ok);
    return ok ? v : 0;
}

QString TOs::HintEntrada(const QDate& hoje) const
{
    if (EhOrcamento())
        return QString(); // a budget's age is not told
    return QStringLiteral("Essa OS foi aberta a: ") + QString::number(Valor(QStringLiteral("CM_DAT_ENT")).toDate().daysTo(hoje)) +
           QStringLiteral(" dias.");
}

QString TOs::HintSaida(const QDate& hoje) const
{
    if (EhOrcamento())
        return QString();
    const QVariant sai = Valor(QStringLiteral("CM_DAT_SAI"));
    if (DataVazia(sai))
        return QString();
    return QStringLiteral("Essa OS saiu a: ") + QString::number(sai.toDate().daysTo(hoje)) + QStringLiteral(" dias.");
}

int TOs::FloatToInt(double dValor)
{
    // Two decimals first, so 2,999 reads 3; then the decimals cut off.
    const QString t = QString::number(dValor, 'f', 2);
    return t.left(t.size() - 3).toInt();
}

bool TOs::StatusFechado(const QString& sStatus)
{
    static const QStringList f = {::Codigo(TStatusDocumento::Cancelada), ::Codigo(TStatusDocumento::Caixa), ::Codigo(TStatusDocumento::Carteira),
                                  ::Codigo(TStatusDocumento::Faturada), ::Codigo(TStatusDocumento::Quitada)};
    return f.contains(sStatus.trimmed());
}

bool TOs::DataVazia(const QVariant& data)
{
    if (data.isNull())
        return true;
    const QDate d = data.toDate();
    return !d.isValid() || d == QDate(1899, 12, 30);
}

// ---- navigation -----------------------------------------------------------------------------

QString TOs::condicaoFaixa() const
{
    return bSoCliente && TemOS() ? QStringLiteral(" AND CM_COD_CLI = :CLI") : QString();
}

void TOs::LeLimites(bool bTodos)
{
    const bool cliente = !bTodos && bSoCliente && TemOS();
    // Two separate subselects, so each walks its own index on the number (ascending for the
    // lowest, descending for the highest) instead of one scan of every order.
    const QString filtro = QStringLiteral(" FROM TAB_CAD_OS WHERE ") + filtroTipo() + QStringLiteral(" AND CM_NUM_OS IS NOT NULL") +
                           (cliente ? QStringLiteral(" AND CM_COD_CLI = :CLI") : QString());
    const QString sql =
        EhOrcamento() ? QStringLiteral("SELECT (SELECT FIRST 1 CM_NUM_OS") + filtro + ordemNumero(false) +
                            QStringLiteral("), (SELECT FIRST 1 CM_NUM_OS") + filtro + ordemNumero(true) + QStringLiteral(") FROM RDB$DATABASE")
                      : QStringLiteral("SELECT (SELECT MIN(CM_NUM_OS)") + filtro + QStringLiteral("), (SELECT MAX(CM_NUM_OS)") + filtro +
                            QStringLiteral(") FROM RDB$DATABASE");
    QSqlQuery q = prepara(m_p.DBAUTO(), sql,
                          cliente ? QVariantMap{{QStringLiteral("CLI"), Valor(QStringLiteral("CM_COD_CLI"))}} : QVariantMap{});
    Executa(q);
    iMinCod = iMaxCod = 0;
    if (q.next()) {
        iMinCod = q.value(0).toInt();
        iMaxCod = q.value(1).toInt();
    }
}

bool TOs::deixaNaoSalva()
{
    if (m_editando)
        return false;
    if (NaoSalva()) {
        m_p.Mensagens().Aviso(txt(kEmFeituraOs, kEmFeituraOrc), QStringLiteral("Aviso"));
        return false;
    }
    return true;
}

bool TOs::abrePrimeiroOuUltimo(bool bPrimeiro)
{
    if (!deixaNaoSalva())
        return false;
    QVariantMap v;
    if (bSoCliente && TemOS())
        v.insert(QStringLiteral("CLI"), Valor(QStringLiteral("CM_COD_CLI")));
    const QVariant cod = primeiro(m_p.DBAUTO(),
                                  QStringLiteral("SELECT FIRST 1 CM_COD_OS FROM TAB_CAD_OS WHERE ") + filtroTipo() +
                                      QStringLiteral(" AND CM_NUM_OS IS NOT NULL") +
                                      condicaoFaixa() + ordemNumero(!bPrimeiro),
                                  v);
    if (!cod.isValid()) {
        // Nothing numbered in the range: the order shown stays.
        if (TemOS())
            Abre(Codigo());
        return false;
    }
    return Abre(cod.toInt());
}

bool TOs::Primeiro() { return abrePrimeiroOuUltimo(true); }
bool TOs::Ultimo() { return abrePrimeiroOuUltimo(false); }

bool TOs::abreVizinho(bool bAbaixo)
{
    if (!deixaNaoSalva())
        return false;
    const int n = Numero();
    if (bAbaixo ? !(iMinCod < n) : !(n < iMaxCod)) {
        (bAbaixo ? m_fimAbaixo : m_fimAcima) = true;
        return false;
    }
    QVariantMap v{{QStringLiteral("N"), n}};
    if (bSoCliente && TemOS())
        v.insert(QStringLiteral("CLI"), Valor(QStringLiteral("CM_COD_CLI")));
    const QVariant cod = primeiro(m_p.DBAUTO(),
                                  QStringLiteral("SELECT FIRST 1 CM_COD_OS FROM TAB_CAD_OS WHERE ") + filtroTipo() + QStringLiteral(" AND CM_NUM_OS ") +
                                      (bAbaixo ? QStringLiteral("< :N") : QStringLiteral("> :N")) + condicaoFaixa() +
                                      ordemNumero(bAbaixo),
                                  v);
    return cod.isValid() && Abre(cod.toInt());
}

bool TOs::Anterior() { return abreVizinho(true); }
bool TOs::Proximo() { return abreVizinho(false); }

bool TOs::Atualizar()
{
    if (!deixaNaoSalva() || !TemOS())
        return false;
    const bool ok = Abre(Codigo());
    LeLimites(true);
    return ok;
}

bool TOs::UltimaAposExcluir()
{
    if (Ultimo())
        return true;
    // The customer has none left: the range of every order.
    if (bSoCliente && TemOS()) {
        bSoCliente = false;
        if (Ultimo())
            return true;
    }
    LeLimites(true);
    return false;
}

bool TOs::Localiza(const QString& sNumero)
{
    if (NaoSalva()) {
        m_p.Mensagens().Aviso(txt("Existe uma OS sendo feita, salve ou cancele essa OS antes de localizar uma OS pelo numero.",
                                  "Existe um Orçamento sendo feito, salve ou cancele esse Orçamento antes de localizar um orçamento pelo "
                                  "numero."),
                              QStringLiteral("Aviso"));
        return false;
    }
    if (m_editando) {
        m_p.Mensagens().Aviso(txt("Salve as alterações na Ordem de serviço antes de fazer uma pesquisa.",
                                  "Salve as alterações no Orçamento antes de fazer uma pesquisa."),
                              QStringLiteral("Aviso"));
        return false;
    }
    const QString t = sNumero.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok) {
        m_p.Mensagens().Aviso(s("Digite apenas números."), QStringLiteral("Aviso"));
        return false;
    }
    const QVariant cod = primeiro(m_p.DBAUTO(),
                                  QStringLiteral("SELECT FIRST 1 CM_COD_OS FROM TAB_CAD_OS WHERE ") + filtroTipo() +
                                      QStringLiteral(" AND CM_NUM_OS = :N"),
                                  {{QStringLiteral("N"), n}});
    if (!cod.isValid()) {
        m_p.Mensagens().Aviso(txt("Ordem de serviço não encontrada.", "Orçamento não encontrado."), QStringLiteral("Aviso"));
        return false;
    }
    if (!Abre(cod.toInt()))
        return false;
    RecalcOs();
    return true;
}

TOs::TBotoes TOs::Botoes() const
{
    TBotoes b;
    // With no order shown the number reads 0, so a window opened empty still reaches the orders.
    const int n = Numero();
    b.bPrimeiro = b.bAnterior = n != iMinCod && !m_fimAbaixo;
    b.bUltimo = b.bProximo = n != iMaxCod && !m_fimAcima;
    if (m_editando) {
        b.bPrimeiro = b.bAnterior = b.bProximo = b.bUltimo = false;
        b.bNovo = b.bImprimir = b.bAtualizar = b.bSoCliente = false;
        b.bSalvar = b.bCancelar = true;
    }
    if (NaoSalva()) {
        b.bSalvar = b.bCancelar = true;
        b.bPrimeiro = b.bAnterior = b.bProximo = b.bUltimo = b.bNovo = false;
    }
    return b;
}

TOs::TBotoesStatus TOs::BotoesStatus(bool bPodeReabrir) const
{
    TBotoesStatus b;
    if (!TemOS())
        return b;
    const QString st = Status();
    b.sImagem = st;
    if (EhOrcamento()) {
        // A budget is only open or cancelled: "Cancelar" and "Transformar em OS" (iReceber) while
        // open, "Reabrir" once cancelled.
        if (st == kEmAberto) {
            b.bCancelarOS = true;
            b.iReceber = 1;
        } else if (st == ::Codigo(TStatusDocumento::Cancelada)) {
            b.bReabrir = true;
            b.iReceber = -1;
        } else {
            b.sImagem.clear();
        }
    } else if (st == kEmAberto) {
        b.bCancelarOS = true;
        b.iReceber = 1;
    } else if (st == ::Codigo(TStatusDocumento::Caixa)) {
        b.bCorrigir = true;
        b.iReceber = -1;
    } else if (st == ::Codigo(TStatusDocumento::Carteira)) {
        b.bCorrigir = b.bReabrir = true;
        b.iReceber = -1;
    } else if (st == ::Codigo(TStatusDocumento::Faturada) || st == ::Codigo(TStatusDocumento::Quitada)) {
        b.bCorrigir = b.bVisualizarFatura = true;
        b.bReabrir = bPodeReabrir;
        if (st == ::Codigo(TStatusDocumento::Faturada))
            b.iReceber = -1;
    } else if (st == ::Codigo(TStatusDocumento::Cancelada)) {
        b.bReabrir = true;
        b.iReceber = -1;
    } else if (st == QLatin1String("CORRIGINDO")) {
        b.bConcluirCorrecao = true;
        b.iReceber = -1;
    } else {
        b.sImagem.clear();
    }
    b.bNotaSemLogin = Texto(QStringLiteral("CM_USER_DESC")).trimmed() == QLatin1String("SEM LOGIN");
    return b;
}

// ---- guards ---------------------------------------------------------------------------------

bool TOs::PodeAlterarOS(int iCodOs)
{
    const QVariant st = primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = :C"),
                                 {{QStringLiteral("C"), iCodOs}});
    const QString status = st.toString().trimmed();
    // A correction another station began since the order was read freezes the values from now on.
    if (TemOS() && iCodOs == Codigo())
        bCorrigindo = status == QLatin1String("CORRIGINDO");
    // A budget is never paid off, so "QUITADA" does not close it.
    if (!StatusFechado(status) || (EhOrcamento() && status == ::Codigo(TStatusDocumento::Quitada)))
        return true;
    m_p.Mensagens().Aviso(txt("Essa OS está marcada como: ", "Esse ORÇAMENTO está marcado como: ") + status + QStringLiteral(",") +
                              QStringLiteral(" ") + txt("Portanto não poderá ser alterada.", "Portanto não poderá ser alterado."),
                          QStringLiteral("Aviso"));
    // The stored row again, pending edits dropped.
    if (TemOS() && iCodOs == Codigo())
        Abre(iCodOs);
    return false;
}

bool TOs::PodeMudar(const char* sNaoAprovado)
{
    const int cod = Codigo();
    if (!EhOrcamento())
        return PodeAlterarOS(cod);
    bool pode = true;
    if (OrcEfetivado(cod)) {
        OrcJaEfetivado();
        pode = false;
    } else {
        pode = PodeAlterarOS(cod) && !RecusaNaoAprovado(sNaoAprovado);
    }
    if (!pode)
        sCampoFoco = QStringLiteral("EdtNumOS");
    return pode;
}

void TOs::ConflitoDeRede()
{
    m_p.Mensagens().Aviso(txt("Essa OS foi alterada em outro computador e será atualizada.",
                              "Esse ORÇAMENTO foi alterada em outro computador e será atualizada."),
                          QStringLiteral("Aviso"));
    if (TimerRefresh)
        TimerRefresh();
    else
        RecarregaAposConflito();
}

void TOs::RecarregaAposConflito()
{
    const int cod = Codigo();
    m_p.RegistraLOG(QStringLiteral("CONFLITO DE REDE"), txt("OS NR:", "ORCAMENTO DE SV NR:") + QString::number(Numero()) + QStringLiteral(" ") +
                                                            QStringLiteral("Cod_PK:") + QString::number(cod));
    Abre(cod);
}

bool TOs::AlteradaEmOutroComputador()
{
    if (!TemOS())
        return false;
    const QSqlRecord r =
        m_leitura.Primeira(m_p.DBAUTO(), QStringLiteral("SELECT %1 FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {Codigo()});
    bool diferente = r.isEmpty();
    if (!diferente) {
        for (int i = 0; i < m_lida.count() && !diferente; ++i)
            diferente = !igual(m_lida.value(i), r.value(m_lida.fieldName(i)));
    }
    if (!diferente)
        return false;
    ConflitoDeRede();
    return true;
}

bool TOs::LinhasAlteradas()
{
    if (!TemOS())
        return false;
    const QVariantMap chave{{QStringLiteral("C"), Codigo()}};
    const int pc = primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_PEC_OS WHERE CM_COD_OS = :C"), chave).toInt();
    const int sv = primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_SVC_OS WHERE CM_COD_OS = :C"), chave).toInt();
    if (pc == iQtdProdOS && sv == iQtdSvOS)
        return false;
    ConflitoDeRede();
    return true;
}

// ---- new order ------------------------------------------------------------------------------

TOs::TEscolha TOs::EscolhaNovo()
{
    if (NaoSalva() && iMaxCod > 0) {
        m_p.Mensagens().Aviso(txt(kEmFeituraOs, kEmFeituraOrc), QStringLiteral("Aviso"));
        return TEscolha::Recusada;
    }
    if (TemOS())
        Abre(Codigo());
    // A walk-in budget has no customer or vehicle to choose: both are typed into it.
    if (EhAvulso()) {
        if (NaoSalva()) {
            m_p.Mensagens().Informacao(s("Existe um Orçamento sendo feito, salve ou cancele esse Orçamento antes de criar um novo "
                                         "orçamento."),
                                       QStringLiteral("Aviso"));
            return TEscolha::Recusada;
        }
        return TEscolha::Atuais;
    }
    if (!TemOS())
        return TEscolha::ClienteEVeiculo;
    const QVariant cli = Valor(QStringLiteral("CM_COD_CLI"));
    if (cli.isNull()) {
        m_p.Mensagens().Aviso(txt("Essa OS não possui o código do cliente (normalmente isso ocorre com OS´s migradas da versão 2007), "
                                  "assim sendo, você terá que selecionar o cliente novamente para fazer uma nova OS.",
                                  "Esse Orçamento não possui o código do cliente (normalmente isso ocorre com Orçamentos migrados da "
                                  "versão 2007), assim sendo, você terá que selecionar o cliente novamente para fazer um novo Orçamento."),
                              QStringLiteral("AVISO"));
        return TEscolha::ClienteEVeiculo;
    }
    const QVariantMap c{{QStringLiteral("CLI"), cli.toInt()}};
    const QVariant ativo = primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_ATI_VO FROM TAB_CAD_CLI WHERE CM_COD_CLI = :CLI"), c);
    if (ativo.toString().trimmed() == QLatin1String("False")) {
        m_p.Mensagens().Aviso(txt("Cliente da OS atual está definido como inativo. Nesse caso será aberta a janela de seleção de clientes.",
                                  "Cliente do Orçamento atual está definido como inativo. Nesse caso será aberta a janela de seleção de "
                                  "clientes."),
                              QStringLiteral("Aviso"));
        return TEscolha::ClienteEVeiculo;
    }
    iCodCliNovo = cli.toInt();
    const QVariant vec = Valor(QStringLiteral("CM_CTR_VEC"));
    if (vec.isNull())
        return TEscolha::Veiculo;
    iCodCtrNovo = vec.toInt();
    const bool existe = primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_CTR_CLI_VEC WHERE CM_COD_CTR = :V AND CM_COD_CLI = :CLI"),
                                 {{QStringLiteral("V"), vec.toInt()}, {QStringLiteral("CLI"), cli.toInt()}})
                             .toInt() > 0;
    if (!existe) {
        m_p.Mensagens().Informacao(s("O veículo selecionado não existe mais."), s("Informação"));
        return TEscolha::Veiculo;
    }
    const int veiculos = primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_CTR_CLI_VEC WHERE CM_COD_CLI = :CLI"), c).toInt();
    if (primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_CLI")).toInt() == 1)
        return veiculos < 2 ? TEscolha::Atuais : TEscolha::Veiculo;
    if (!m_p.Mensagens().Pergunta(txt("Deseja fazer uma NOVA Ordem de Serviço para esse cliente:\r",
                                      "Deseja fazer um NOVO Orçamento para esse cliente:") +
                                      Texto(QStringLiteral("CM_NOM_CLI")).toUpper(),
                                  QStringLiteral("Aviso")))
        return TEscolha::ClienteEVeiculo;
    // A budget goes to the shown vehicle unless the customer has more to choose from.
    if (EhOrcamento())
        return veiculos < 2 ? TEscolha::Atuais : TEscolha::Veiculo;
    if (veiculos == 0) {
        if (m_p.Mensagens().Pergunta(s("Esse cliente não possui nenhum veículo. Deseja fazer uma OS para outro Cliente?"), QStringLiteral("Pergunta")))
            return TEscolha::ClienteEVeiculo;
        return TEscolha::Recusada;
    }
    return veiculos == 1 ? TEscolha::Atuais : TEscolha::Veiculo;
}

bool TOs::Novo()
{
    if (EhAvulso())
        return novoAvulso();
    if (NaoSalva() && iMaxCod > 0) {
        m_p.Mensagens().Aviso(txt(kEmFeituraOs, kEmFeituraOrc), QStringLiteral("Aviso"));
        return false;
    }
    const int cli = iCodCliNovo;
    const int vec = iCodCtrNovo;
    if (cli <= 0) {
        m_p.Mensagens().Aviso(s("Nenhum cliente selecionado, escolha um cliente e um veículo"), QStringLiteral("Aviso"));
        return false;
    }
    if (vec <= 0) {
        m_p.Mensagens().Aviso(s("Nenhum veículo selecionado, escolha um cliente e um veículo"), QStringLiteral("Aviso"));
        return false;
    }
    if (TFrmQuerys1(m_p).ClienteBloqueado(cli) && !(LiberaClienteBloqueado && LiberaClienteBloqueado(cli)))
        return false;

    QSqlQuery v = prepara(m_p.DBAUTO(),
                          QStringLiteral("SELECT COALESCE(M.CM_MODELO, V.CM_MODELO), COALESCE(VS.CM_VERSAO, V.CM_VERSAO), V.CM_PLC_VEC, "
                                         "COALESCE(CO.CM_COR, V.CM_COR_VEC), COALESCE(MT.CM_MONTADORA, V.CM_MONTADORA, V.CM_FAB_VEC), "
                                         "V.CM_ANO_MODELO, COALESCE(MO.CM_MOTOR, V.CM_MTR_VEC), COALESCE(CB.CM_COMBUSTIVEL, V.CM_CMB) "
                                         "FROM TAB_CTR_CLI_VEC V "
                                         "LEFT JOIN TAB_MODELO_VEICULO M ON M.CM_COD_MODELO = V.CM_COD_MODELO "
                                         "LEFT JOIN TAB_VERSAO_VEICULO VS ON VS.CM_COD_VERSAO = V.CM_COD_VERSAO "
                                         "LEFT JOIN TAB_MONTADORA MT ON MT.CM_COD_MONTADORA = V.CM_COD_MONTADORA "
                                         "LEFT JOIN TAB_CAD_MOTOR MO ON MO.CM_COD_MOTOR = V.CM_COD_MOTOR "
                                         "LEFT JOIN TAB_CAD_COR CO ON CO.CM_COD_COR = V.CM_COD_COR "
                                         "LEFT JOIN TAB_CAD_COMBUSTIVEL CB ON CB.CM_COD_COMBUSTIVEL = V.CM_COD_COMBUSTIVEL "
                                         "WHERE V.CM_COD_CTR = :V AND V.CM_COD_CLI = :CLI"),
                          {{QStringLiteral("V"), vec}, {QStringLiteral("CLI"), cli}});
    Executa(v);
    if (!v.next()) {
        m_p.Mensagens().Informacao(s("O veículo selecionado não existe mais."), s("Informação"));
        return false;
    }

    const QDateTime agora = m_p.DataHoraServidor();
    QSqlQuery hoje = prepara(m_p.DBAUTO(),
                             QStringLiteral("SELECT FIRST 1 CM_COD_OS, CM_NUM_OS FROM TAB_CAD_OS WHERE ") + filtroTipo() +
                                 QStringLiteral(" AND CM_NUM_OS IS NOT NULL AND CM_CTR_VEC = :V AND CM_DAT_ENT = :HOJE ORDER BY CM_NUM_OS DESC"),
                             {{QStringLiteral("V"), vec}, {QStringLiteral("HOJE"), agora.date()}});
    Executa(hoje);
    if (hoje.next()) {
        const int codHoje = hoje.value(0).toInt();
        if (!m_p.Mensagens().Pergunta(txt("Já foi criada uma OS para esse veículo desse cliente na data de hoje.\rOS Nº:",
                                          "Já foi criado um ORÇAMENTO para esse veículo desse cliente na data de hoje.\rORÇAMENTO Nº:") +
                                          hoje.value(1).toString() + QStringLiteral("\r") +
                                          txt("Deseja criar outra OS para esse veículo?", "Deseja criar outro ORÇAMENTO para esse veículo?"),
                                      QStringLiteral("Pergunta"))) {
            Abre(codHoje);
            return false;
        }
    }

    m_p.AbreCfgGer();
    const bool garantia = Texto::StringToBoolean(m_p.QryCfgGer.Texto(QStringLiteral("CM_GAR_OS")));
    const bool rodape = Texto::StringToBoolean(m_p.QryCfgGer.Texto(QStringLiteral("CM_ROD_APE")));
    QVariantMap p;
    if (garantia || rodape) {
        QSqlQuery u(m_p.DBAUTO());
        Executa(u, QStringLiteral("SELECT FIRST 1 CM_MES_GAR, CM_KM_GAR, CM_COD_MSG FROM TAB_CAD_OS WHERE ") + filtroTipo() +
                       QStringLiteral(" AND CM_NUM_OS IS NOT NULL") + ordemNumero(true));
        if (u.next()) {
            if (garantia) {
                p.insert(QStringLiteral("MESGAR"), u.value(0));
                p.insert(QStringLiteral("KMGAR"), u.value(1));
            }
            if (rodape)
                p.insert(QStringLiteral("MSG"), u.value(2));
        }
    }
    for (const char* k : {"MESGAR", "KMGAR"})
        if (!p.contains(QString::fromLatin1(k)))
            p.insert(QString::fromLatin1(k), QVariant(QMetaType::fromType<QString>()));
    if (!p.contains(QStringLiteral("MSG")))
        p.insert(QStringLiteral("MSG"), QVariant(QMetaType::fromType<int>()));

    // A key that cannot be had stores nothing (a row under key -1 would be one no window finds).
    const int chave = m_p.GeraSequence(QStringLiteral("TAB_CAD_OS"), QStringLiteral("GEN_TAB_CAD_OS_ID"));
    if (chave <= 0) {
        m_p.Mensagens().Aviso(s("Não foi possível inserir o registro, tente novamente"), QStringLiteral("Aviso"));
        return false;
    }
    const QVariant nomeCli = primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = :CLI"),
                                      {{QStringLiteral("CLI"), cli}});
    p.insert(QStringLiteral("COD"), chave);
    p.insert(QStringLiteral("CLI"), cli);
    p.insert(QStringLiteral("NOMCLI"), nomeCli);
    p.insert(QStringLiteral("CTR"), vec);
    p.insert(QStringLiteral("VEC"), TOs::TextoVeiculo(v.value(0).toString(), v.value(1).toString()));
    p.insert(QStringLiteral("PLC"), v.value(2));
    p.insert(QStringLiteral("COR"), v.value(3));
    p.insert(QStringLiteral("FAB"), v.value(4));
    p.insert(QStringLiteral("ANO"), v.value(5).isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(QString::number(v.value(5).toInt())));
    p.insert(QStringLiteral("MTR"), v.value(6));
    p.insert(QStringLiteral("CMB"), v.value(7));
    p.insert(QStringLiteral("DATENT"), agora.date());
    p.insert(QStringLiteral("HORENT"), agora.time());
    // Who made the draft, so that a draft its program left behind is known (OsRascunhos.cpp).
    p.insert(QStringLiteral("PCNOVO"), Estacao(m_p));
    p.insert(QStringLiteral("PIDNOVO"), static_cast<int>(QCoreApplication::applicationPid()));
    p.insert(QStringLiteral("TIP"), TipoLinhas());
    // A budget's origin and its approval mark; an order carries neither.
    p.insert(QStringLiteral("TIPORC"), EhOrcamento() ? QVariant(QStringLiteral("CLI")) : QVariant(QMetaType::fromType<QString>()));
    p.insert(QStringLiteral("NAOAPR"), EhOrcamento() ? QVariant(QStringLiteral("False")) : QVariant(QMetaType::fromType<QString>()));
    p.insert(QStringLiteral("STATUS"), kEmAberto);
    roda(m_p.DBAUTO(),
         QStringLiteral("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_COD_CLI, CM_NOM_CLI, CM_CTR_VEC, CM_VEC, CM_PLC_VEC, CM_COR_VEC, "
                        "CM_FAB_VEC, CM_ANO_VEC, CM_MTR_VEC, CM_CMB_VEC, CM_DAT_ENT, CM_HOR_ENT, CM_MES_GAR, CM_KM_GAR, CM_COD_MSG, "
                        "CM_VAL_SINAL, CM_STA_TUS, CM_TIP_VRJ, CM_VAL_DES, CM_VAL_PER, CM_VAL_PCS, CM_VAL_SVS, CM_VAL_TOT, CM_DES_PC, "
                        "CM_DES_SV, CM_BLO_QUE, CM_COD_SEG, CM_PC_NOVO, CM_PID_NOVO, CM_TIP_ORC, CM_NAO_APR) VALUES (:COD, :TIP, :CLI, "
                        ":NOMCLI, :CTR, :VEC, :PLC, :COR, :FAB, :ANO, :MTR, :CMB, :DATENT, :HORENT, :MESGAR, :KMGAR, :MSG, 0, "
                        ":STATUS, 'N', 0, 0, 0, 0, 0, 0, 0, 'N', -1, :PCNOVO, :PIDNOVO, :TIPORC, :NAOAPR)"),
         p);
    return Abre(chave);
}

// ---- save -----------------------------------------------------------------------------------

bool TOs::kmFalta()
{
    m_p.AbreCfgGer();
    if (Texto(QStringLiteral("CM_KM_OS")).trimmed().isEmpty() &&
        Texto::StringToBoolean(m_p.QryCfgGer.Texto(QStringLiteral("CM_KM_OS")))) {
        m_p.Mensagens().Aviso(s("Quilometragem deve ser preenchida."), QStringLiteral("Aviso"));
        sCampoFoco = QStringLiteral("EdtNumOS");
        return true;
    }
    return false;
}

void TOs::somaLinhas(TCentavos& dPcs, TCentavos& dSvs, TCentavos* dSegPc, TCentavos* dSegSv) const
{
    const QVariantMap c{{QStringLiteral("C"), Codigo()}};
    const QString soma = QStringLiteral("SELECT COALESCE(SUM(CM_VAL_TOT), 0), "
                                        "COALESCE(SUM(CASE WHEN CM_COBRADO_DE = 'SEGURADORA' THEN CM_VAL_TOT ELSE 0 END), 0) FROM %1 "
                                        "WHERE CM_COD_OS = :C");
    QSqlQuery pc = prepara(m_p.DBAUTO(), soma.arg(QStringLiteral("TAB_PEC_OS")), c);
    Executa(pc);
    pc.next();
    QSqlQuery sv = prepara(m_p.DBAUTO(), soma.arg(QStringLiteral("TAB_SVC_OS")), c);
    Executa(sv);
    sv.next();
    dPcs = TCentavos::DeColuna(pc.value(0));
    dSvs = TCentavos::DeColuna(sv.value(0));
    if (dSegPc)
        *dSegPc = TCentavos::DeColuna(pc.value(1));
    if (dSegSv)
        *dSegSv = TCentavos::DeColuna(sv.value(1));
}

bool TOs::antesDoPost()
{
    const auto restaura = [this] {
        for (int i = 0; i < 7; ++i)
            define(QString::fromLatin1(kValores[i]), m_ant[i]);
    };
    if (bCorrigindo) {
        bool mudou = false;
        for (int i = 0; i < 7; ++i)
            mudou = mudou || !igual(Valor(QString::fromLatin1(kValores[i])), m_ant[i]);
        if (mudou)
            m_p.Mensagens().Aviso(s("Não é possível alterar VALORES ou o CLIENTE com a opção CORRIGIR. Nesse caso utilize a função de REABRIR."),
                                  QStringLiteral("Aviso"));
        if (DataVazia(Valor(QStringLiteral("CM_DAT_SAI")))) {
            m_p.Mensagens().Aviso(s("A data de saída deve ser informada.\rAlterado para valor anterior."), QStringLiteral("Aviso"));
            define(QStringLiteral("CM_DAT_SAI"), m_datSaiAnt);
            define(QStringLiteral("CM_HOR_SAI"), m_horSaiAnt);
        }
        restaura();
    }
    QString obs = Texto(QStringLiteral("CM_OBS_IMP"));
    if (obs.contains(QLatin1Char('\t')))
        define(QStringLiteral("CM_OBS_IMP"), obs.remove(QLatin1Char('\t')));
    if (Status().isEmpty())
        define(QStringLiteral("CM_STA_TUS"), kEmAberto);
    if (EhAvulso())
        copiaVeiculoAvulso();
    if (Texto(QStringLiteral("CM_TIP_VRJ")) != m_sTipoVrj) {
        if (m_p.TemAutorizacao(216)) {
            if (iQtdProdOS > 0 &&
                m_p.Mensagens().Pergunta(txt("O tipo de valor utilizado na OS foi alterado. Deseja ATUALIZAR os valores dos produtos "
                                             "conforme o valor atual no cadastro.",
                                             "O tipo de valor utilizado no Orçamento foi alterado. Deseja ATUALIZAR os valores dos "
                                             "produtos conforme o valor atual no cadastro."),
                                         QStringLiteral("Pergunta")) &&
                AtualizaPrecosProdutos) {
                AtualizaPrecosProdutos();
                m_repreciou = true;
            }
        } else {
            define(QStringLiteral("CM_TIP_VRJ"), m_sTipoVrj);
            m_p.Mensagens().Aviso(txt("Sem autorização para alterar TABELA DE PREÇO DOS PRODUTOS.",
                                      "Sem autorização para alterar TABLE DE PREÇO DOS PRODUTOS."),
                                  QStringLiteral("Aviso"));
        }
    }
    TCentavos pcs, svs;
    somaLinhas(pcs, svs);
    define(QStringLiteral("CM_VAL_PCS"), pcs.ParaColuna());
    define(QStringLiteral("CM_VAL_SVS"), svs.ParaColuna());
    define(QStringLiteral("CM_VAL_TOT"),
           ((pcs + svs) - (num(QStringLiteral("CM_DES_SV")) + (num(QStringLiteral("CM_DES_PC")) + num(QStringLiteral("CM_VAL_DES"))))).ParaColuna());
    const QVariant sai = Valor(QStringLiteral("CM_DAT_SAI"));
    if (!DataVazia(sai) && sai.toDate() > QDate(1899, 12, 31) && sai.toDate() < Valor(QStringLiteral("CM_DAT_ENT")).toDate()) {
        m_p.Mensagens().Aviso(s("A data de entrada não pode ser maior que a data de saída."), QStringLiteral("Aviso"));
        return false;
    }
    if (bCorrigindo)
        restaura();
    return true;
}

bool TOs::posta(bool bSalvar)
{
    QSqlDatabase db = m_p.DBAUTO();
    // The repricing the checks may run is part of this post: a post refused after it leaves the
    // lines at their old prices, and the product page shows them again.
    m_repreciou = false;
    const auto recusa = [this] {
        if (m_repreciou && PrecosDesfeitos)
            PrecosDesfeitos();
        return false;
    };
    const int cod = Codigo();
    const QVariantMap c{{QStringLiteral("C"), cod}};
    // A budget turned into an order takes no change from the budget's side.
    if (EhOrcamento() && OrcEfetivado(cod)) {
        OrcJaEfetivado();
        return recusa();
    }
    bool numerar = false;
    int numero = 0;
    // The whole post in one unit: leaving this early (a check refused) rolls it back.
    const auto grava = [&] {
        TUnitOfWork u(db);
        if (!antesDoPost() || AlteradaEmOutroComputador())
            return false;
        // What is written fits its columns (the totals worked out from the lines among them),
        // checked before a number is drawn.
        QList<Colunas::TValor> mudados;
        for (int i = 0; i < m_linha.count(); ++i) {
            const QString col = m_linha.fieldName(i);
            if (col != kCodOs && !igual(m_linha.value(i), m_lida.value(col)))
                mudados.append({col, m_linha.value(i), rotulosOs().value(col)});
        }
        if (!Colunas::Avisa(m_p.Mensagens(), Colunas::Verifica(db, QStringLiteral("TAB_CAD_OS"), mudados))) {
            sCampoFoco = QStringLiteral("EdtNumOS");
            return false;
        }
        numerar = bSalvar && Valor(kNumOs).isNull();
        if (bSalvar) {
            roda(db, QStringLiteral("DELETE FROM TAB_PEC_OS WHERE CM_COD_OS = :C AND CM_DES_PEC IS NULL AND COALESCE(CM_VAL_TOT, 0) = 0"), c);
            roda(db, QStringLiteral("DELETE FROM TAB_SVC_OS WHERE CM_COD_OS = :C AND CM_DES_SOS IS NULL AND COALESCE(CM_VAL_TOT, 0) = 0"), c);
        }
        if (numerar) {
            // Drawn only now, once every check has passed: a refused save spends no number.
            numero = m_p.GeraSequence(QStringLiteral("TAB_CAD_OS"), Gerador());
            if (numero <= 0) {
                m_p.Mensagens().Aviso(s("Não foi possível inserir o registro, tente novamente"), QStringLiteral("Aviso"));
                numerar = false;
                return false;
            }
            define(kNumOs, numero);
            const QVariantMap n{{QStringLiteral("C"), cod}, {QStringLiteral("N"), numero}};
            roda(db, QStringLiteral("UPDATE TAB_PEC_OS SET CM_NUM_OS = :N WHERE CM_COD_OS = :C"), n);
            roda(db, QStringLiteral("UPDATE TAB_SVC_OS SET CM_NUM_OS = :N WHERE CM_COD_OS = :C"), n);
        }
        // Only the columns changed here are written, so another station's other columns stay.
        QStringList sets;
        QVariantMap valores = c;
        for (int i = 0; i < m_linha.count(); ++i) {
            const QString col = m_linha.fieldName(i);
            if (col == kCodOs || igual(m_linha.value(i), m_lida.value(col)))
                continue;
            sets << QStringLiteral("%1 = :V%2").arg(col).arg(i);
            valores.insert(QStringLiteral("V%1").arg(i), m_linha.value(i));
        }
        if (!sets.isEmpty())
            roda(db, QStringLiteral("UPDATE TAB_CAD_OS SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE CM_COD_OS = :C"),
                 valores);
        const QVariant sai = Valor(QStringLiteral("CM_DAT_SAI"));
        if (!DataVazia(sai)) {
            const QVariantMap d{{QStringLiteral("C"), cod}, {QStringLiteral("D"), sai.toDate()}};
            roda(db, QStringLiteral("UPDATE TAB_PEC_OS SET CM_SAI_OS = :D WHERE CM_COD_OS = :C"), d);
            roda(db, QStringLiteral("UPDATE TAB_SVC_OS SET CM_SAI_OS = :D WHERE CM_COD_OS = :C"), d);
        }
        // A budget is owed nothing: its payment control comes with its conversion.
        if (!EhOrcamento())
            GravaControlePagamento(m_p, cod, Valor(QStringLiteral("CM_COD_CLI")), num(QStringLiteral("CM_VAL_TOT")));
        u.Confirma();
        return true;
    };
    try {
        if (!grava())
            return recusa();
    } catch (const TErroBanco& e) {
        if (numerar)
            define(kNumOs, QVariant(QMetaType::fromType<int>()));
        if (bRepassaErros) {
            recusa();
            throw;
        }
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return recusa();
    }
    if (numerar && !EhOrcamento())
        m_p.RegistraLOGOS(QStringLiteral("FEZ OS:") + QString::number(numero),
                          QStringLiteral("CodCli:") + Texto(QStringLiteral("CM_COD_CLI")) + QStringLiteral(";PLACA:") +
                              Texto(QStringLiteral("CM_PLC_VEC")));
    // Committed: the post is made even when the connection goes before the order is read back.
    // The record then holds what was written, so the next post finds no change by another
    // station where there is none (a repeat would otherwise be refused as a conflict).
    try {
        Abre(cod);
    } catch (const TErroBanco&) {
        m_lida = m_linha;
        m_editando = false;
    }
    return true;
}

void TOs::GravaControlePagamento(TDMPrincipal& principal, int iCodOs, const QVariant& codCli, TCentavos dTotal)
{
    QSqlDatabase db = principal.DBAUTO();
    const QVariantMap c{{QStringLiteral("C"), iCodOs}};
    const QVariantMap t{{QStringLiteral("C"), iCodOs}, {QStringLiteral("T"), dTotal.ParaColuna()}};
    if (primeiro(db, QStringLiteral("SELECT COUNT(*) FROM TAB_CTR_PGT WHERE CM_COD_OS = :C"), c).toInt() > 0) {
        roda(db, QStringLiteral("UPDATE TAB_CTR_PGT SET CM_VAL_TOT = :T, CM_DIV_RST = :T - COALESCE(CM_TOT_PGO, 0) WHERE CM_COD_OS = :C"), t);
        return;
    }
    QString erro;
    const int k = principal.InsereIncrementa(QStringLiteral("TAB_CTR_PGT"), QStringLiteral("CM_COD_CTR_PGT"),
                                             QStringLiteral("INSERT INTO TAB_CTR_PGT (CM_COD_CTR_PGT, CM_COD_OS, CM_COD_CLI, CM_VAL_TOT, "
                                                            "CM_TOT_PGO, CM_DIV_RST) VALUES (:CHAVE, :C, :CLI, :T, 0, :T)"),
                                             {{QStringLiteral("C"), iCodOs}, {QStringLiteral("CLI"), codCli}, {QStringLiteral("T"), dTotal.ParaColuna()}},
                                             &erro);
    if (k <= 0)
        throw TErroBanco(erro);
}

void TOs::ApagaControlePagamento(TDMPrincipal& principal, int iCodOs)
{
    roda(principal.DBAUTO(), QStringLiteral("DELETE FROM TAB_CTR_PGT WHERE CM_COD_OS = :C"), {{QStringLiteral("C"), iCodOs}});
}

bool TOs::Salva()
{
    if (!TemOS())
        return false;
    if (kmFalta())
        return false;
    if (!Edita())
        return false;
    // A walk-in budget is saved only with its typed vehicle and a name: it stays being edited.
    if (EhAvulso() && !confereAvulso())
        return false;
    return posta(true);
}

bool TOs::Cancela()
{
    if (NaoSalva()) {
        if (!m_p.Mensagens().Pergunta(txt("Ao cancelar uma OS que não foi salva, todos os dados digitados para a OS serão PERDIDOS.\r"
                                          "Deseja cancelar essa OS?",
                                          "Ao cancelar um Orçamento que não foi salvo, todos os dados digitados para o Orçamento serão "
                                          "PERDIDOS. Deseja cancelar esse Orçamento?"),
                                      QStringLiteral("AVISO")))
            return false;
        const int cod = Codigo();
        m_p.RegistraLOG(QStringLiteral("CANCELAROS"), QStringLiteral("RESP SIM PARA APAGAR OS COD:") + QString::number(cod));
        try {
            apagaNaoSalva(m_p, cod);
        } catch (const TErroBanco& e) {
            m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
            return false;
        }
        m_linha.clear();
        m_lida.clear();
        m_editando = false;
        LeLimites();
        return true;
    }
    if (m_editando) {
        Abre(Codigo());
        return true;
    }
    return false;
}

bool TOs::apagaNaoSalva(TDMPrincipal& principal, int iCodOs, const TDonoRascunho* dono)
{
    const QVariantMap c{{QStringLiteral("C"), iCodOs}};
    QSqlDatabase db = principal.DBAUTO();
    {
        TUnitOfWork u(db);
        if (dono) {
            // Still a draft of that process: another program of the station may be removing it,
            // or have numbered it meanwhile.
            QSqlQuery q = prepara(db,
                                  QStringLiteral("SELECT CM_COD_OS FROM TAB_CAD_OS WHERE CM_COD_OS = :C AND CM_NUM_OS IS NULL "
                                                 "AND CM_PC_NOVO = :PC AND CM_PID_NOVO = :PID WITH LOCK"),
                                  {{QStringLiteral("C"), iCodOs},
                                   {QStringLiteral("PC"), dono->sEstacao},
                                   {QStringLiteral("PID"), static_cast<int>(dono->iPid)}});
            Executa(q);
            if (!q.next())
                return false;
        }
        // Consumables first: their stock goes back as they leave, and none is left orphaned.
        if (principal.TemTabela(QStringLiteral("TAB_INSUMO_OS")))
            roda(db, QStringLiteral("DELETE FROM TAB_INSUMO_OS WHERE CM_COD_OS = :C"), c);
        roda(db, QStringLiteral("DELETE FROM TAB_PEC_OS WHERE CM_COD_OS = :C"), c);
        roda(db, QStringLiteral("DELETE FROM TAB_SVC_OS WHERE CM_COD_OS = :C"), c);
        // Whatever else hangs on the draft's key would be nobody's once it goes: its commissions,
        // situation history, defects, vehicle state, air conditioning and stock requests, and the
        // vehicle typed for a walk-in budget (never a customer's own).
        for (const char* tabela : {"TAB_COMISSOES", "TAB_LOG_SITUACAO", "TAB_CAD_DEF", "TAB_EST_ADO_VEC", "TAB_CAD_AR", "TAB_SOLI_ESTOQUE"})
            if (principal.TemTabela(QString::fromLatin1(tabela)))
                roda(db, QStringLiteral("DELETE FROM %1 WHERE CM_COD_OS = :C").arg(QString::fromLatin1(tabela)), c);
        roda(db, QStringLiteral("DELETE FROM TAB_CTR_CLI_VEC WHERE CM_NUM_ORC = :C AND CM_COD_CLI IS NULL"), c);
        // The payment control the draft's header posted goes with the order it belonged to.
        ApagaControlePagamento(principal, iCodOs);
        roda(db, QStringLiteral("DELETE FROM TAB_CAD_OS WHERE CM_COD_OS = :C"), c);
        u.Confirma();
    }
    // The pictures of an order that never existed go too. They live in the photo database, so
    // they follow the order's own commit; a failure there only leaves pictures behind.
    if (principal.ConectaFOTOS()) {
        QSqlQuery f = prepara(principal.DBFOTO(), QStringLiteral("DELETE FROM TAB_FOTOS_OS WHERE CM_COD_OS = :C"), c);
        f.exec();
    }
    return true;
}

TOs::TFecho TOs::Fechamento(const std::function<bool()>& postaLinhas)
{
    const QString pergunta = txt("A OS não foi salva. Deseja salvar essa OS?", "O ORÇAMENTO não foi salvo. Deseja salvar esse ORÇAMENTO?");
    bool apagou = false;
    if (NaoSalva()) {
        if (m_p.Mensagens().Pergunta(pergunta, QStringLiteral("Pergunta"))) {
            if (kmFalta())
                return TFecho::Fica;
            if (postaLinhas && !postaLinhas())
                return TFecho::Fica;
            return Salva() ? TFecho::SoFecha : TFecho::Fica;
        }
        if (!Cancela())
            return TFecho::Fica;
        apagou = true;
    }
    if (postaLinhas && TemOS() && !postaLinhas())
        return TFecho::Fica;
    if (!apagou && m_editando) {
        if (m_p.Mensagens().Pergunta(pergunta, QStringLiteral("Pergunta")))
            return Salva() ? TFecho::SoFecha : TFecho::Fica;
        Cancela();
        return TFecho::SoFecha;
    }
    return TFecho::Fecha;
}

bool TOs::GravaVeiculo(const QVariantMap& colunas)
{
    const bool digitada = m_editando;
    if (!Edita())
        return false;
    QVariantMap antes;
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it) {
        if (m_linha.indexOf(it.key()) < 0 || it.key() == kCodOs)
            continue;
        antes.insert(it.key(), Valor(it.key()));
        define(it.key(), it.value());
    }
    if (posta(false))
        return true;
    // Not kept: the order goes back to what it held, typed changes included.
    if (!digitada && TemOS()) {
        Abre(Codigo());
        return false;
    }
    for (auto it = antes.cbegin(); it != antes.cend(); ++it)
        define(it.key(), it.value());
    return false;
}

// ---- totals ---------------------------------------------------------------------------------

TOs::TDescontosOs TOs::LimitaDescontos(TCentavos pcs, TCentavos svs, const TDescontosOs& dados)
{
    const auto entre = [](TCentavos v, TCentavos teto) {
        const TCentavos zero;
        const TCentavos t = std::max(teto, zero);
        return std::clamp(v, zero, t);
    };
    TDescontosOs r;
    r.pc = entre(dados.pc, pcs);
    r.sv = entre(dados.sv, svs);
    r.geral = entre(dados.geral, pcs + svs - r.pc - r.sv);
    return r;
}

QString TOs::AvisoDescontosLimitados(const TDescontosOs& dados, const TDescontosOs& limitados)
{
    QStringList l;
    const auto um = [&l](const char* nome, TCentavos antes, TCentavos depois) {
        if (antes != depois)
            l << s("- %1: de %2 para %3").arg(s(nome), antes.Texto(), depois.Texto());
    };
    um("desconto nos PRODUTOS", dados.pc, limitados.pc);
    um("desconto nos SERVIÇOS", dados.sv, limitados.sv);
    um("desconto GERAL", dados.geral, limitados.geral);
    if (l.isEmpty())
        return QString();
    return s("Os descontos passaram do valor a que se aplicam e foram reduzidos:\r") + l.join(QStringLiteral("\r"));
}

bool TOs::RecalcOs()
{
    if (!TemOS())
        return false;
    bReabreOS = true;
    bNavigator = true;
    // Reset however the recalculation ends (a lost connection passes through it as TErroBanco).
    struct TRepoe {
        TOs& os;
        ~TRepoe() { os.bReabreOS = os.bNavigator = false; }
    } repoe{*this};
    const TCentavos antes = num(QStringLiteral("CM_VAL_PCS")) + num(QStringLiteral("CM_VAL_SVS"));
    TCentavos pcs, svs, segPc, segSv;
    somaLinhas(pcs, svs, &segPc, &segSv);
    bool ok = Edita();
    const TDescontosOs dados{num(QStringLiteral("CM_DES_PC")), num(QStringLiteral("CM_DES_SV")), num(QStringLiteral("CM_VAL_DES"))};
    const TDescontosOs limitados = LimitaDescontos(pcs, svs, dados);
    if (ok) {
        if (limitados != dados) {
            define(QStringLiteral("CM_DES_PC"), limitados.pc.ParaColuna());
            define(QStringLiteral("CM_DES_SV"), limitados.sv.ParaColuna());
            define(QStringLiteral("CM_VAL_DES"), limitados.geral.ParaColuna());
        }
        // The insurer's shares keep their RoundTo2.
        const double prodSeg = Texto::RoundTo2(segPc.Reais() - num(QStringLiteral("CM_DES_PC")).Reais());
        const double servSeg = Texto::RoundTo2(segSv.Reais() - num(QStringLiteral("CM_DES_SV")).Reais());
        define(QStringLiteral("CM_PROD_SEG"), prodSeg);
        define(QStringLiteral("CM_SERV_SEG"), servSeg);
        define(QStringLiteral("CM_TOT_SEG"),
               (TCentavos::DeCentavos(Dinheiro::Centavos(Texto::RoundTo2(prodSeg + servSeg))) - num(QStringLiteral("CM_FRAN_QUIA"))).ParaColuna());
        define(QStringLiteral("CM_VAL_PCS"), pcs.ParaColuna());
        define(QStringLiteral("CM_VAL_SVS"), svs.ParaColuna());
        define(QStringLiteral("CM_VAL_TOT"),
               ((pcs + svs) - (num(QStringLiteral("CM_DES_SV")) + (num(QStringLiteral("CM_VAL_DES")) + num(QStringLiteral("CM_DES_PC"))))).ParaColuna());
        ok = posta(false);
    }
    bReabreOS = false;
    bNavigator = false;
    if (ok && limitados != dados) {
        // The lines' net values follow the lowered discounts.
        TDesOs desconto(m_p, Codigo(), false);
        SqlLinhasOs::EmUnidade(m_p, [&] {
            desconto.RecalcLiqPc();
            desconto.RecalcLiqSv();
            return true;
        });
        m_p.Mensagens().Aviso(AvisoDescontosLimitados(dados, limitados), QStringLiteral("Aviso"));
        if (DescontoZerado)
            DescontoZerado();
    }
    // A smaller subtotal makes the same discount a larger share of it.
    if (!ok || antes <= pcs + svs)
        return false;
    VerificaDesconto();
    return true;
}

void TOs::VerificaDesconto()
{
    if (!TemOS())
        return;
    const TCentavos descontos = num(QStringLiteral("CM_DES_PC")) + num(QStringLiteral("CM_VAL_DES")) + num(QStringLiteral("CM_DES_SV"));
    const TCentavos bruto = num(QStringLiteral("CM_VAL_TOT")) + descontos;
    // Nothing left to discount is the whole of it, never a share of 0.
    const double porc = bruto.Positivo() ? Texto::RoundTo2(descontos.Reais() * 100 / bruto.Reais()) : descontos.Positivo() ? 100 : 0;
    const bool recusado = m_p.DescontoServicos(porc) == TDMPrincipal::kDescontoRecusado;
    if (recusado)
        m_p.Mensagens().Aviso(s("ATENÇÃO!!!! O Desconto será zerado."), QStringLiteral("Aviso"));
    // The order may be past the edit guard's statuses: this change is the system's own.
    bReabreOS = true;
    const bool editou = Edita();
    bReabreOS = false;
    if (!editou)
        return;
    if (recusado) {
        define(QStringLiteral("CM_USER_DESC"), QString());
        define(QStringLiteral("CM_VAL_DES"), 0.0);
        define(QStringLiteral("CM_DES_PC"), 0.0);
        define(QStringLiteral("CM_DES_SV"), 0.0);
    } else {
        define(QStringLiteral("CM_USER_DESC"), m_p.sLoginUsado.left(50));
    }
    if (!posta(false) || !recusado)
        return;
    // Without a discount every line is worth its whole total.
    TDesOs desconto(m_p, Codigo(), false);
    SqlLinhasOs::EmUnidade(m_p, [&] {
        desconto.RecalcLiqPc();
        desconto.RecalcLiqSv();
        return true;
    });
    if (DescontoZerado)
        DescontoZerado();
}

void TOs::ZeraComissoes(int iCodPk, int iCodOs, const QString& sTipo)
{
    const QVariantMap c{{QStringLiteral("PK"), iCodPk}, {QStringLiteral("OS"), iCodOs}, {QStringLiteral("T"), sTipo}};
    const QString linha = QStringLiteral(" WHERE CM_COD_PK = :PK AND CM_COD_OS = :OS AND CM_COD_VND = -1 AND CM_TIPO = :T");
    QSqlDatabase db = m_p.DBAUTO();
    if (primeiro(db, QStringLiteral("SELECT COUNT(*) FROM TAB_COMISSOES") + linha, c).toInt() <= 0)
        return;
    roda(db, QStringLiteral("UPDATE TAB_COMISSOES SET CM_PER_CMS = 0, CM_VAL_CMS = NULL, CM_TOT_CMS = 0") + linha, c);
    m_p.Mensagens().Aviso(s("Você substituiu um ") + (sTipo == QLatin1String("PROD") ? s("produto") : s("serviço")) +
                              QStringLiteral(" ") +
                              txt("da OS. Portanto as comissões lançadas foram ZERADAS.",
                                  "do ORÇAMENTO. Portanto as comissões lançadas foram ZERADAS."),
                          QStringLiteral("Aviso"));
}

bool TOs::Verificacoes()
{
    if (!TemOS())
        return false;
    if (Status() != kEmAberto) {
        m_p.Mensagens().Informacao(s("Você só pode enviar uma OS com a situação: EM ABERTO."), s("Informação"));
        return false;
    }
    if (kmFalta())
        return false;
    if (DataVazia(Valor(QStringLiteral("CM_DAT_SAI")))) {
        if (!m_p.Mensagens().Pergunta(s("Deseja utilizar a data/hora de hoje como a DATA DE SAÍDA do veículo?"), QStringLiteral("Pergunta"))) {
            m_p.Mensagens().Aviso(s("A DATA DE SAÍDA deve ser informada antes de enviar a OS ao caixa."), QStringLiteral("Aviso"));
            return false;
        }
        if (!Edita())
            return false;
        define(QStringLiteral("CM_DAT_SAI"), m_p.DataServidor());
        define(QStringLiteral("CM_HOR_SAI"), m_p.HoraServidor().time());
        if (!posta(false))
            return false;
    }
    if (Valor(QStringLiteral("CM_DAT_ENT")).toDate() > Valor(QStringLiteral("CM_DAT_SAI")).toDate()) {
        m_p.Mensagens().Aviso(s("A DATA DE SAIDA não pode ser menor que a DATA DE ENTRADA. Altere a DATA DE SAÍDA para uma data maior ou "
                                "igual a DATA DE ENTRADA."),
                              QStringLiteral("Aviso"));
        return false;
    }
    if (!profissionaisInformados())
        return false;
    if (Valor(QStringLiteral("CM_COD_FUN")).toInt() > 0)
        return true;
    if (Texto::StringToBoolean(m_p.QryCfgGer.Texto(QStringLiteral("CM_PED_GER_ENT")))) {
        m_p.Mensagens().Aviso(s("O GERENTE deve ser selecionado."), QStringLiteral("Aviso"));
        sCampoFoco = QStringLiteral("EdtNumOS");
        return false;
    }
    return true;
}

bool TOs::profissionaisInformados()
{
    m_p.AbreCfgGer();
    const QVariantMap c{{QStringLiteral("C"), Codigo()}};
    if (Texto::StringToBoolean(m_p.QryCfgGer.Texto(QStringLiteral("CM_OS_COM_FUN"))) &&
        primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_SVC_OS WHERE CM_COD_OS = :C AND CM_TER_CRO = 'N' "
                                              "AND (CM_COD_FUN IS NULL OR CM_COD_FUN < 0)"),
                 c)
                .toInt() > 0) {
        m_p.Mensagens().Aviso(txt("Existem serviços da OS que não estão com o FUNCIONÁRIO selecionado.\rO programa está configurado para "
                                  "não aceitar serviços sem funcionário.",
                                  "Existem serviços da Orçamento que não estão com o FUNCIONÁRIO selecionado.\rO programa está "
                                  "configurado para não aceitar serviços sem funcionário."),
                              QStringLiteral("Aviso"));
        return false;
    }
    if (Texto::StringToBoolean(m_p.QryCfgGer.Texto(QStringLiteral("CM_OS_COM_VND"))) &&
        primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_PEC_OS WHERE CM_COD_OS = :C "
                                              "AND (CM_COD_FUN IS NULL OR CM_COD_FUN < 0)"),
                 c)
                .toInt() > 0) {
        m_p.Mensagens().Aviso(txt("Existem produtos da OS que não estão com o VENDEDOR selecionado.\rO programa está configurado para "
                                  "não aceitar produtos sem vendedor.",
                                  "Existem produtos do Orçamento que não estão com o VENDEDOR selecionado.\rO programa está "
                                  "configurado para não aceitar produtos sem vendedor."),
                              QStringLiteral("Aviso"));
        return false;
    }
    return true;
}
