#include "layouts/boleto/Boleto.h"

#include "core/Texto.h"
#include "core/Utf8.h"

#include "layouts/boleto/BancoBase.h"
#include "layouts/boleto/Bancos.h"

#include <cmath>

namespace boleto_modelo {

QString soDigitos(const QString& t)
{
    QString r;
    for (const QChar c : t)
        if (c.isDigit() && c.unicode() < 128)
            r += c;
    return r;
}

// The number without ".", "/" and "-", other characters upper-cased (and so refused).
QString semPontuacao(const QString& t)
{
    QString r = t.trimmed().toUpper();
    r.remove(QLatin1Char('.')).remove(QLatin1Char('/')).remove(QLatin1Char('-'));
    return r;
}

// The two check digits of a CPF or CNPJ over the first n digits.
int digitoDocumento(const QString& base, int iPesoMaximo)
{
    TZvCalcDigito c;
    c.MultiplicadorInicial = 2;
    c.MultiplicadorFinal = iPesoMaximo;
    c.Documento = base;
    c.Calcular();
    return c.DigitoFinal;
}

} // namespace boleto_modelo

TMoeda TMoeda::DeReais(double reais)
{
    if (!std::isfinite(reais))
        return {};
    return TMoeda(qint64(std::llround(reais * 10000.0)));
}

qint64 TMoeda::Centavos() const
{
    const qint64 q = m_v / 100;
    const qint64 r = m_v % 100;
    const qint64 ar = r < 0 ? -r : r;
    qint64 c = q;
    if (ar > 50 || (ar == 50 && (q % 2) != 0))
        c += (m_v < 0 ? -1 : 1);
    return c;
}

QString DocumentoBoleto::ValidaCPF(const QString& sNumero)
{
    const QString n = boleto_modelo::semPontuacao(sNumero);
    if (n.size() != 11 || boleto_modelo::soDigitos(n) != n)
        throw TErroBoleto(s("CPF deve ter 11 dígitos. (Apenas números)"));
    if (n == QString(11, n.at(0)))
        throw TErroBoleto(s("CPF inválido !"));
    const int d1 = boleto_modelo::digitoDocumento(n.left(9), 11);
    const int d2 = boleto_modelo::digitoDocumento(n.left(9) + QString::number(d1), 11);
    if (n.mid(9) != QString::number(d1) + QString::number(d2))
        throw TErroBoleto(s("CPF inválido."));
    return n.left(3) + QLatin1Char('.') + n.mid(3, 3) + QLatin1Char('.') + n.mid(6, 3) + QLatin1Char('-') + n.mid(9);
}

QString DocumentoBoleto::ValidaCNPJ(const QString& sNumero)
{
    // the core's one rule: twelve digits or capitals and two check digits (the alphanumeric CNPJ
    // since July 2026), printed as it is
    const QString n = Texto::LimpaCnpj(boleto_modelo::semPontuacao(sNumero));
    if (n.size() != 14 || Texto::SoCaracteresCnpj(n) != n || !Texto::SoDigitos(n.right(2)))
        throw TErroBoleto(s("CNPJ deve ter 14 caracteres: 12 letras ou números e 2 dígitos verificadores."));
    if (!Texto::Cnpj(n))
        throw TErroBoleto(s("CNPJ inválido."));
    return n.left(2) + QLatin1Char('.') + n.mid(2, 3) + QLatin1Char('.') + n.mid(5, 3) + QLatin1Char('/') + n.mid(8, 4) +
           QLatin1Char('-') + n.mid(12);
}

// ---- TZvCedente -------------------------------------------------------------------------

void TZvCedente::setCNPJCPF(const QString& v)
{
    if (v.trimmed().isEmpty()) {
        m_cnpjcpf = v;
        return;
    }
    if (v == m_cnpjcpf)
        return;
    m_cnpjcpf = m_tipo == TZvPessoa::pFisica ? DocumentoBoleto::ValidaCPF(v) : DocumentoBoleto::ValidaCNPJ(v);
}

namespace boleto_modelo {
QString comTamanho(const QString& v, int iTamanho)
{
    bool ok = false;
    const qint64 n = v.trimmed().toLongLong(&ok);
    if (!ok || n == 0)
        return v;
    // a longer number is kept whole: the bank's field refuses it by name rather than slip it to
    // another agency or account
    return QString::number(n).rightJustified(iTamanho, QLatin1Char('0'));
}
} // namespace

void TZvCedente::setAgencia(const QString& v)
{
    if (v != m_agencia)
        m_agencia = boleto_modelo::comTamanho(v, m_dono.Banco.TamanhoAgencia());
}

void TZvCedente::setConta(const QString& v)
{
    if (v != m_conta)
        m_conta = boleto_modelo::comTamanho(v, m_dono.Banco.TamanhoConta());
}

// ---- TZvTitulo --------------------------------------------------------------------------

TZvTitulo::TZvTitulo(TDUDuRozide& dono)
    : m_dono(dono)
{
    LocalPagamento = dono.Banco.LocalPagamento();
    DataProcessamento = dono.AgoraOuRelogio();
    CarteiraEnvio = dono.Cedente.ResponEmissao == TZvResponEmissao::tbCliEmite ? TZvCarteiraEnvio::tceCedente
                                                                                 : TZvCarteiraEnvio::tceBanco;
    CaracTitulo = dono.Cedente.CaracTitulo;
}

void TZvTitulo::setCarteira(const QString& v)
{
    if (v == m_carteira)
        return;
    bool ok = false;
    const int n = v.trimmed().toInt(&ok);
    m_carteira = v;
    if (ok && n >= 1)
        m_carteira = QString::number(n).rightJustified(m_dono.Banco.TamanhoCarteira(), QLatin1Char('0'));
}

void TZvTitulo::setNossoNumero(const QString& v)
{
    const QString d = boleto_modelo::soDigitos(v);
    const int n = m_dono.Banco.CalcularTamMaximoNossoNumero(m_carteira, d, m_dono.Cedente.Convenio);
    if (d.trimmed().size() > n)
        throw TErroBoleto(s("Tamanho Máximo do Nosso Número é: ") + QString::number(n));
    m_nossoNumero = d.rightJustified(n, QLatin1Char('0'));
}

void TZvTitulo::setCodigoMora(const QString& v)
{
    if (v == m_codigoMora)
        return;
    if (v.isEmpty() || !m_dono.Banco.CodigosMoraAceitos().contains(v))
        throw TErroBoleto(s("Código de Mora/Juros informado não é permitido para este banco!"));
    m_codigoMora = v;
}

void TZvTitulo::setCodigoGeracao(const QString& v)
{
    if (v == m_codigoGeracao)
        return;
    if (v.isEmpty() || !m_dono.Banco.CodigosGeracaoAceitos().contains(v))
        throw TErroBoleto(s("Código de Geração Inválido!"));
    m_codigoGeracao = v;
}

int TListadeBoletos::Add(std::unique_ptr<TZvTitulo> t)
{
    m_itens.push_back(std::move(t));
    return int(m_itens.size()) - 1;
}

// ---- TZvBanco ---------------------------------------------------------------------------

TZvBanco::TZvBanco(TDUDuRozide& dono)
    : m_dono(dono), m_classe(std::make_unique<TZvBancoClass>(*this))
{
}

TZvBanco::~TZvBanco() = default;

void TZvBanco::setTipoCobranca(TZvTipoCobranca t)
{
    if (t == m_tipo)
        return;
    if (m_localPagamento == m_classe->TextoLocalPagamento())
        m_localPagamento.clear();
    switch (t) {
    case TZvTipoCobranca::cobBancoDoBrasil: m_classe = std::make_unique<TZvBancoBrasil>(*this); break;
    case TZvTipoCobranca::cobCaixaEconomica: m_classe = std::make_unique<TZvCaixaEconomica>(*this); break;
    case TZvTipoCobranca::cobCaixaSicob: m_classe = std::make_unique<TZvCaixaEconomicaSICOB>(*this); break;
    case TZvTipoCobranca::cobBradesco: m_classe = std::make_unique<TZvBancoBradesco>(*this); break;
    case TZvTipoCobranca::cobItau: m_classe = std::make_unique<TZvBancoItau>(*this); break;
    case TZvTipoCobranca::cobSantander: m_classe = std::make_unique<TZvBancoSantander>(*this); break;
    case TZvTipoCobranca::cobSicred: m_classe = std::make_unique<TZvBancoSicredi>(*this); break;
    case TZvTipoCobranca::cobBancoob: m_classe = std::make_unique<TZvBancoob>(*this); break;
    case TZvTipoCobranca::cobHSBC: m_classe = std::make_unique<TZvBancoHSBC>(*this); break;
    case TZvTipoCobranca::cobBancoDoNordeste: m_classe = std::make_unique<TZvBancoNordeste>(*this); break;
    case TZvTipoCobranca::cobBicBanco: m_classe = std::make_unique<TZvBancoBic>(*this); break;
    case TZvTipoCobranca::cobBradescoSICOOB: m_classe = std::make_unique<TZvBancoBradescoSICOOB>(*this); break;
    case TZvTipoCobranca::cobBancoSafra: m_classe = std::make_unique<TZvBancoSafra>(*this); break;
    case TZvTipoCobranca::cobSafraBradesco: m_classe = std::make_unique<TZvBancoSafraBradesco>(*this); break;
    // the periphery banks the windows do not offer
    case TZvTipoCobranca::cobBancoCECRED: m_classe = std::make_unique<TZvBancoCecred>(*this); break;
    case TZvTipoCobranca::cobBancoMercantil: m_classe = std::make_unique<TZvBancoMercantil>(*this); break;
    case TZvTipoCobranca::cobBRB: m_classe = std::make_unique<TZvBancoBRB>(*this); break;
    case TZvTipoCobranca::cobBancoDaAmazonia: m_classe = std::make_unique<TZvBancoAmazonia>(*this); break;
    case TZvTipoCobranca::cobBanestes: m_classe = std::make_unique<TZvBancoBanestes>(*this); break;
    case TZvTipoCobranca::cobBanrisul: m_classe = std::make_unique<TZvBanrisul>(*this); break;
    // the other banks' classes are not built yet: the base class stands for them, and its
    // remittance and bar code refuse
    default: m_classe = std::make_unique<TZvBancoClass>(*this); break;
    }
    m_tipo = t;
}

int TZvBanco::Numero() const { return m_classe->Numero; }
int TZvBanco::Digito() const { return m_classe->Digito; }
QString TZvBanco::Nome() const { return m_classe->Nome; }
int TZvBanco::TamanhoMaximoNossoNum() const { return m_classe->TamanhoMaximoNossoNum; }
int TZvBanco::TamanhoAgencia() const { return m_classe->TamanhoAgencia; }
int TZvBanco::TamanhoConta() const { return m_classe->TamanhoConta; }
int TZvBanco::TamanhoCarteira() const { return m_classe->TamanhoCarteira; }
QString TZvBanco::CodigosMoraAceitos() const { return m_classe->CodigosMoraAceitos; }
QString TZvBanco::CodigosGeracaoAceitos() const { return m_classe->CodigosGeracaoAceitos; }

QString TZvBanco::LocalPagamento()
{
    if (m_localPagamento.isEmpty())
        m_localPagamento = m_classe->TextoLocalPagamento();
    return m_localPagamento;
}

void TZvBanco::setLocalPagamento(const QString& v)
{
    QString t = v;
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    m_localPagamento = t;
}

QString TZvBanco::CalcularDigitoVerificador(const TZvTitulo& t) const { return m_classe->CalcularDigitoVerificador(t); }
int TZvBanco::CalcularTamMaximoNossoNumero(const QString& c, const QString& n, const QString& v) const
{
    return m_classe->CalcularTamMaximoNossoNumero(c, n, v);
}
QString TZvBanco::MontarCodigoBarras(const TZvTitulo& t) const { return m_classe->MontarCodigoBarras(t); }
QString TZvBanco::MontarLinhaDigitavel(const QString& cb, const TZvTitulo& t) const
{
    return m_classe->MontarLinhaDigitavel(cb, t);
}
QString TZvBanco::MontarCampoNossoNumero(const TZvTitulo& t) const { return m_classe->MontarCampoNossoNumero(t); }
QString TZvBanco::MontarCampoCodigoCedente(const TZvTitulo& t) const { return m_classe->MontarCampoCodigoCedente(t); }
QString TZvBanco::MontarCampoCarteira(const TZvTitulo& t) const { return m_classe->MontarCampoCarteira(t); }
QString TZvBanco::CalcularNomeArquivoRemessa() const { return m_classe->CalcularNomeArquivoRemessa(); }

// ---- TDUDuRozide ------------------------------------------------------------------------

TDUDuRozide::TDUDuRozide()
    : Banco(*this), Cedente(*this)
{
}

TDUDuRozide::~TDUDuRozide()
{
    setDUDuRozideFC(nullptr);
    setMAIL(nullptr);
    ListadeBoletos.Clear();
}

TZvTitulo& TDUDuRozide::CriarTituloNaLista()
{
    const int i = ListadeBoletos.Add(std::make_unique<TZvTitulo>(*this));
    return ListadeBoletos[i];
}

void TDUDuRozide::ChecarDadosObrigatorios() const
{
    const bool bDigitos = Banco.TipoCobranca() == TZvTipoCobranca::cobBanestes ||
                          (!Cedente.ContaDigito.isEmpty() && (!Cedente.AgenciaDigito.isEmpty() || !Banco.BancoClass().UsaDigitoAgencia));
    if (Cedente.Nome.isEmpty() || Cedente.Conta().isEmpty() || Cedente.Agencia().isEmpty() || !bDigitos)
        throw TErroBoleto(s("Informações do Cedente incompletas"));
}

TZvTipoCobranca TDUDuRozide::GetTipoCobranca(int n)
{
    switch (n) {
    case 1: return TZvTipoCobranca::cobBancoDoBrasil;
    case 4: return TZvTipoCobranca::cobBancoDoNordeste;
    case 8:
    case 33:
    case 353: return TZvTipoCobranca::cobSantander;
    case 21: return TZvTipoCobranca::cobBanestes;
    case 41: return TZvTipoCobranca::cobBanrisul;
    case 104: return TZvTipoCobranca::cobCaixaEconomica;
    case 237: return TZvTipoCobranca::cobBradesco;
    case 341: return TZvTipoCobranca::cobItau;
    case 389: return TZvTipoCobranca::cobBancoMercantil;
    case 399: return TZvTipoCobranca::cobHSBC;
    case 422: return TZvTipoCobranca::cobBancoSafra;
    case 748: return TZvTipoCobranca::cobSicred;
    case 756: return TZvTipoCobranca::cobBancoob;
    default: break;
    }
    throw TErroBoleto(s("Erro ao configurar o tipo de cobrança.") + QStringLiteral("\r\n") + s("Número do Banco inválido: ") +
                      QString::number(n));
}
