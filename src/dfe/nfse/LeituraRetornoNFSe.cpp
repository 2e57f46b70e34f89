#include "dfe/nfse/LeituraRetornoNFSe.h"

#include "core/Codificacao.h"
#include "core/Utf8.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/ZvDFeException.h"
#include "dfe/nfse/ConversaoNFSe.h"
#include "dfe/nfse/RotinasNFSe.h"

#include <QDateTime>

namespace zvnfs {

namespace {

// The name of field tag as the group writes it, its case aside ("numerolote" for NumeroLote);
// the name asked when the group has it as asked or not at all.
QLatin1String NomeNoGrupo(const QByteArray& grupo, const char* tag, QByteArray& achado)
{
    const QByteArray nome(tag);
    const QByteArray abre = '<' + nome;
    const auto fecha = [&](qsizetype p) {
        const qsizetype f = p + abre.size();
        return f < grupo.size() && (grupo[f] == '>' || grupo[f] == ' ' || grupo[f] == '/');
    };
    for (qsizetype p = 0; (p = grupo.indexOf(abre, p)) >= 0; p += abre.size())
        if (fecha(p))
            return QLatin1String(tag);
    const QByteArray minusculo = grupo.toLower();
    const QByteArray procura = abre.toLower();
    for (qsizetype p = 0; (p = minusculo.indexOf(procura, p)) >= 0; p += procura.size())
        if (fecha(p)) {
            achado = grupo.mid(p + 1, nome.size());
            return QLatin1String(achado);
        }
    return QLatin1String(tag);
}

} // namespace

QByteArray TBuscaRetorno::Extrai(const QByteArray& em, const char* tag, int item)
{
    if (em.isEmpty())
        return {};
    m_l.Arquivo = em;
    return m_l.rExtrai(1, QLatin1String(tag), {}, item);
}

TPercursoRetorno::TPercursoRetorno(const QByteArray& em, const char* tag) : m_tag(QLatin1String(tag))
{
    m_l.Arquivo = em;
    if (em.isEmpty())
        m_de = -1;
}

QByteArray TPercursoRetorno::Item(int item)
{
    if (item == m_lidos && item > 0)
        return m_ultimo;
    if (item < m_lidos)
        return {};
    while (m_lidos < item && m_de >= 0) {
        QByteArray g = m_l.rExtraiProximo(1, m_tag, m_de);
        if (g.isEmpty())
            break;
        m_ultimo = std::move(g);
        ++m_lidos;
    }
    return m_lidos == item ? m_ultimo : QByteArray();
}

QVariant TBuscaRetorno::Campo(const QByteArray& grupo, const char* tag, TpcnTipoCampo tipo)
{
    if (grupo.isEmpty())
        return {};
    m_l.Grupo = grupo;
    QByteArray achado;
    return m_l.rCampo(tipo, NomeNoGrupo(grupo, tag, achado));
}

QString TBuscaRetorno::Str(const QByteArray& grupo, const char* tag)
{
    return Campo(grupo, tag, TpcnTipoCampo::tcStr).toString();
}

qint64 TBuscaRetorno::Int(const QByteArray& grupo, const char* tag)
{
    return Campo(grupo, tag, TpcnTipoCampo::tcInt).toLongLong();
}

double TBuscaRetorno::Dec(const QByteArray& grupo, const char* tag)
{
    return Campo(grupo, tag, TpcnTipoCampo::tcDe2).toDouble();
}

double TBuscaRetorno::DatHor(const QByteArray& grupo, const char* tag)
{
    return Dias(grupo, tag, TpcnTipoCampo::tcDatHor);
}

double TBuscaRetorno::Dat(const QByteArray& grupo, const char* tag)
{
    return Dias(grupo, tag, TpcnTipoCampo::tcDat);
}

QString TBuscaRetorno::Atributo(const QByteArray& grupo, const char* atributo, const char* tag)
{
    if (grupo.isEmpty())
        return {};
    m_l.Grupo = grupo;
    return m_l.rAtributo(QLatin1String(atributo), QLatin1String(tag)).toString();
}

double TBuscaRetorno::Dias(const QByteArray& grupo, const char* tag, TpcnTipoCampo tipo)
{
    const QVariant v = Campo(grupo, tag, tipo);
    if (v.typeId() == QMetaType::QDateTime)
        return ZvUtil::DateTimeToDays(v.toDateTime());
    if (v.typeId() == QMetaType::QDate)
        return ZvUtil::DateTimeToDays(QDateTime(v.toDate(), QTime(0, 0)));
    return 0;
}

QByteArray ConteudoElemento(const QByteArray& elemento)
{
    const qsizetype a = elemento.indexOf('>');
    const qsizetype b = elemento.lastIndexOf("</");
    if (a <= 0 || elemento.at(a - 1) == '/' || b <= a)
        return {};
    return elemento.mid(a + 1, b - a - 1).trimmed();
}

QString NomeRaizXml(const QByteArray& texto)
{
    qsizetype i = 0;
    while ((i = texto.indexOf('<', i)) >= 0) {
        const char c = i + 1 < texto.size() ? texto.at(i + 1) : '\0';
        if (c != '?' && c != '!')
            break;
        ++i;
    }
    if (i < 0)
        return {};
    qsizetype f = i + 1;
    while (f < texto.size() && !QByteArrayView(" \t\r\n/>").contains(texto.at(f)))
        ++f;
    return QString::fromLatin1(texto.mid(i + 1, f - i - 1));
}

QByteArray LimparRetorno(const QByteArray& recebido, TnfseProvedor Provedor)
{
    QString copia = Codificacao::DeWindows1252(recebido);
    copia = Provedor == TnfseProvedor::proIssCuritiba ? StripKnownXmlns(copia)
                                                      : StripKnownXmlns(StripNamespacePrefixes(copia, Provedor));
    return Codificacao::ParaWindows1252(copia);
}

QString QuemRespondeu(TnfseProvedor Provedor, const QString& Operacao)
{
    return s("do provedor %1 à operação %2").arg(ProvedorToName(Provedor), Operacao);
}

bool RetornoLegivel(const QByteArray& recebido, TnfseProvedor Provedor, const QString& Operacao, QString& MsgErro)
{
    if (recebido.trimmed().isEmpty()) {
        MsgErro = s("A resposta %1 veio vazia.").arg(QuemRespondeu(Provedor, Operacao));
        return false;
    }
    QString erroXml;
    if (!TLeitor::XmlBemFormado(recebido, erroXml)) {
        MsgErro = s("A resposta %1 não é um XML: %2").arg(QuemRespondeu(Provedor, Operacao), erroXml);
        return false;
    }
    return true;
}

QString MsgRetornoDesconhecido(const QByteArray& recebido, TnfseProvedor Provedor, const QString& Operacao)
{
    return s("A resposta %1 não é uma resposta conhecida: o elemento raiz é <%2>.")
        .arg(QuemRespondeu(Provedor, Operacao), NomeRaizXml(recebido));
}

bool SemLeituraNoProvedor(TnfseProvedor Provedor, const QString& Operacao, QString& MsgErro)
{
    MsgErro = s("A resposta %1 não tem leitura neste provedor.").arg(QuemRespondeu(Provedor, Operacao));
    return false;
}

bool CodigoSemErro(const QString& Codigo)
{
    const QString c = Codigo.trimmed();
    return c == QLatin1String("L000") || c == QLatin1String("A0000");
}

} // namespace zvnfs

namespace zvnfs {

void LerMensagemABRASF(TBuscaRetorno& b, const QByteArray& e, TMsgRetornoNFSeCollectionItem& m)
{
    m.IdentificacaoRps.Numero = b.Str(e, "Numero");
    m.IdentificacaoRps.Serie = b.Str(e, "Serie");
    bool ok = false;
    m.IdentificacaoRps.Tipo = CodeToTipoRPS(ok, b.Str(e, "Tipo"));
    m.Codigo = b.Str(e, "Codigo");
    m.Mensagem = b.Str(e, "Mensagem");
    m.Correcao = b.Str(e, "Correcao");
}

void LerChaveNFeRPSSP(TBuscaRetorno& b, const QByteArray& e, TChaveNFeRPS& c)
{
    const QByteArray nfe = b.Extrai(e, "ChaveNFe");
    if (!nfe.isEmpty()) {
        c.InscricaoPrestador = b.Str(nfe, "InscricaoPrestador");
        c.Numero = b.Str(nfe, "NumeroNFe");
        c.CodigoVerificacao = b.Str(nfe, "CodigoVerificacao");
    }
    const QByteArray rps = b.Extrai(e, "ChaveRPS");
    if (!rps.isEmpty()) {
        c.InscricaoPrestador = b.Str(rps, "InscricaoPrestador");
        c.SerieRPS = b.Str(rps, "SerieRPS");
        c.NumeroRPS = b.Str(rps, "NumeroRPS");
    }
}

void LerMensagemSP(TBuscaRetorno& b, const QByteArray& e, TMsgRetornoNFSeCollectionItem& m)
{
    m.Codigo = b.Str(e, "Codigo");
    m.Mensagem = b.Str(e, "Descricao");
    LerChaveNFeRPSSP(b, e, m.ChaveNFeRPS);
}

bool LerInformacoesLoteSP(TBuscaRetorno& b, const QByteArray& cabecalho, TInformacoesLote& info)
{
    const QByteArray g = b.Extrai(cabecalho, "InformacoesLote");
    if (g.isEmpty())
        return false;
    info.NumeroLote = b.Str(g, "NumeroLote");
    info.InscricaoPrestador = b.Str(g, "InscricaoPrestador");
    info.CPFCNPJRemetente = b.Str(g, "CNPJ");
    if (info.CPFCNPJRemetente.isEmpty())
        info.CPFCNPJRemetente = b.Str(g, "CPF");
    info.DataEnvioLote = b.DatHor(g, "DataEnvioLote");
    info.QtdNotasProcessadas = static_cast<int>(b.Int(g, "QtdNotasProcessadas"));
    info.TempoProcessamento = static_cast<int>(b.Int(g, "TempoProcessamento"));
    TDecimal4 valor;
    TDecimal4::DeTexto(b.Str(g, "ValorTotalServicos"), valor);
    info.ValorTotalServico = valor;
    return true;
}

bool PartirMensagemEL(const QString& texto, QString& Codigo, QString& Mensagem)
{
    Codigo = texto.left(4);
    Mensagem = texto.mid(7);
    return !Mensagem.trimmed().isEmpty();
}

QString CodigoMotivoInfisc(const QString& mot)
{
    if (!mot.contains(QLatin1String("Error")))
        return {};
    const qsizetype espaco = mot.indexOf(QLatin1Char(' '));
    return ZvUtil::OnlyDigits(espaco < 0 ? mot : mot.left(espaco + 1));
}

} // namespace zvnfs

namespace zvnfs {

bool LerRetorno(TLeitor& Leitor, TnfseProvedor Provedor, const QString& Operacao, QString& MsgErro, bool& achou,
                const std::function<bool()>& ler)
{
    MsgErro.clear();
    achou = false;
    const QByteArray recebido = Leitor.Arquivo;
    if (!RetornoLegivel(recebido, Provedor, Operacao, MsgErro))
        return false;
    Leitor.Arquivo = LimparRetorno(recebido, Provedor);
    Leitor.Grupo = Leitor.Arquivo;
    bool resultado = false;
    try {
        resultado = ler();
    } catch (const EZvDFeException& e) {
        MsgErro = s("Não foi possível ler a resposta %1: %2").arg(QuemRespondeu(Provedor, Operacao), e.Mensagem());
        return false;
    } catch (const ZvUtil::EConvertError& e) {
        MsgErro = s("Não foi possível ler a resposta %1: %2")
                      .arg(QuemRespondeu(Provedor, Operacao), QString::fromUtf8(e.what()));
        return false;
    }
    if (!achou) {
        if (MsgErro.isEmpty())
            MsgErro = MsgRetornoDesconhecido(recebido, Provedor, Operacao);
        return false;
    }
    return resultado;
}

} // namespace zvnfs
