#include "dfe/nfse/RestricoesSchemaNFSe.h"

#include "dfe/nfse/ConfiguracoesNFSe.h"
#include "dfe/nfse/IniNFSe.h"
#include "dfe/nfse/SchemasNFSe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMultiHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <mutex>
#include <optional>

namespace zvnfs {

// A named namespace: the build joins files, and these names are common ones.
namespace restricoes_schema {

const QString kRecursos = QStringLiteral(":/dfe/nfse/schemas");
const QString kXsd = QStringLiteral("http://www.w3.org/2001/XMLSchema");

struct TRestricao {
    QString base; // local name of the base type
    QStringList padroes;
    QStringList valores; // enumeration
    int tamanho = -1, minimo = -1, maximo = -1;
    std::optional<double> menorValor, maiorValor; // minInclusive, maxInclusive
};

// The simple types and element declarations of a family's send schema and the files it takes in.
struct TTiposFamilia {
    QHash<QString, TRestricao> tipos;       // named simple types, and the inline ones as "#n"
    QMultiHash<QString, QString> elementos; // element name -> its type's local name
};

QString SemPrefixo(const QString& nome)
{
    const qsizetype i = nome.indexOf(QLatin1Char(':'));
    return i < 0 ? nome : nome.mid(i + 1);
}

void LerArquivo(const QString& pasta, const QString& arquivo, TTiposFamilia& t, QSet<QString>& vistos)
{
    const QString nome = QFileInfo(arquivo).fileName();
    if (nome.isEmpty() || vistos.contains(nome))
        return;
    vistos.insert(nome);
    QFile f(kRecursos + QLatin1Char('/') + pasta + QLatin1Char('/') + nome);
    if (!f.open(QIODevice::ReadOnly))
        return;
    QXmlStreamReader r(&f);
    QStringList incluidos;
    // The element declarations open around the current point; the simple type being read.
    QStringList elementos;
    QList<bool> elementoComTipo;
    QString tipoAtual;
    int nivelTipo = -1, nivel = 0, anonimos = static_cast<int>(t.tipos.size());
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType tk = r.readNext();
        if (tk == QXmlStreamReader::EndElement) {
            if (r.namespaceUri() == kXsd) {
                if (r.name() == QLatin1String("element") && !elementos.isEmpty()) {
                    elementos.removeLast();
                    elementoComTipo.removeLast();
                }
                if (r.name() == QLatin1String("simpleType") && nivel == nivelTipo) {
                    tipoAtual.clear();
                    nivelTipo = -1;
                }
            }
            --nivel;
            continue;
        }
        if (tk != QXmlStreamReader::StartElement)
            continue;
        ++nivel;
        if (r.namespaceUri() != kXsd)
            continue;
        const QXmlStreamAttributes a = r.attributes();
        const auto nome_ = r.name();
        if (nome_ == QLatin1String("include") || nome_ == QLatin1String("import") || nome_ == QLatin1String("redefine")) {
            const QString local = a.value(QLatin1String("schemaLocation")).toString();
            if (!local.isEmpty() && !local.contains(QLatin1String("://")))
                incluidos << local;
        } else if (nome_ == QLatin1String("element")) {
            const QString n = a.value(QLatin1String("name")).toString();
            const QString tipo = SemPrefixo(a.value(QLatin1String("type")).toString());
            elementos << n;
            elementoComTipo << !tipo.isEmpty();
            if (!n.isEmpty() && !tipo.isEmpty())
                t.elementos.insert(n, tipo);
        } else if (nome_ == QLatin1String("simpleType")) {
            QString n = a.value(QLatin1String("name")).toString();
            // An element's own anonymous type takes a name of its own.
            if (n.isEmpty() && !elementos.isEmpty() && !elementoComTipo.last() && !elementos.last().isEmpty()) {
                n = QStringLiteral("#%1").arg(++anonimos);
                t.elementos.insert(elementos.last(), n);
            }
            if (!n.isEmpty() && tipoAtual.isEmpty()) {
                tipoAtual = n;
                nivelTipo = nivel;
                t.tipos.insert(n, TRestricao{});
            }
        } else if (!tipoAtual.isEmpty()) {
            TRestricao& rest = t.tipos[tipoAtual];
            const QString valor = a.value(QLatin1String("value")).toString();
            if (nome_ == QLatin1String("restriction"))
                rest.base = SemPrefixo(a.value(QLatin1String("base")).toString());
            else if (nome_ == QLatin1String("pattern"))
                rest.padroes << valor;
            else if (nome_ == QLatin1String("length"))
                rest.tamanho = valor.toInt();
            else if (nome_ == QLatin1String("minLength"))
                rest.minimo = valor.toInt();
            else if (nome_ == QLatin1String("maxLength"))
                rest.maximo = valor.toInt();
            else if (nome_ == QLatin1String("enumeration"))
                rest.valores << valor;
            else if (nome_ == QLatin1String("minInclusive"))
                rest.menorValor = valor.toDouble();
            else if (nome_ == QLatin1String("maxInclusive"))
                rest.maiorValor = valor.toDouble();
        }
    }
    for (const QString& i : incluidos)
        LerArquivo(pasta, i, t, vistos);
}

// The types of a provider's family, read once per family.
const TTiposFamilia* TiposDaFamilia(TnfseProvedor provedor, QString* pasta = nullptr)
{
    TFamiliaSchemaNFSe familia;
    if (!FamiliaSchemaNFSe(provedor, familia))
        return nullptr;
    if (pasta)
        *pasta = familia.Pasta;
    static std::mutex trava;
    static QHash<QString, TTiposFamilia> lidas;
    const QString chave = familia.Pasta + QLatin1Char('/') + familia.Arquivo;
    std::lock_guard<std::mutex> guarda(trava);
    auto it = lidas.find(chave);
    if (it == lidas.end()) {
        TTiposFamilia t;
        QSet<QString> vistos;
        LerArquivo(familia.Pasta, familia.Arquivo, t, vistos);
        it = lidas.insert(chave, t);
    }
    return &it.value();
}

bool TipoNumerico(const QString& base)
{
    static const QSet<QString> numericos = {
        QStringLiteral("integer"), QStringLiteral("nonNegativeInteger"), QStringLiteral("positiveInteger"),
        QStringLiteral("nonPositiveInteger"), QStringLiteral("negativeInteger"), QStringLiteral("long"),
        QStringLiteral("int"), QStringLiteral("short"), QStringLiteral("byte"), QStringLiteral("unsignedLong"),
        QStringLiteral("unsignedInt"), QStringLiteral("unsignedShort"), QStringLiteral("unsignedByte"),
        QStringLiteral("decimal"), QStringLiteral("double"), QStringLiteral("float")};
    return numericos.contains(base);
}

// Whether the simple type takes the value; nothing when the name is no simple type of the family
// nor a built-in one (a complex type).
std::optional<bool> Aceita(const TTiposFamilia& t, const QString& tipo, const QString& valor, int profundidade = 0)
{
    if (profundidade > 16)
        return std::nullopt;
    const auto it = t.tipos.constFind(tipo);
    if (it == t.tipos.constEnd()) {
        if (TipoNumerico(tipo)) {
            static const QRegularExpression numero(QStringLiteral("^[+-]?[0-9]+(\\.[0-9]*)?$"));
            return numero.match(valor).hasMatch();
        }
        static const QSet<QString> textos = {QStringLiteral("string"), QStringLiteral("token"),
                                             QStringLiteral("normalizedString"), QStringLiteral("anySimpleType")};
        if (textos.contains(tipo))
            return true;
        return std::nullopt;
    }
    const TRestricao& r = it.value();
    const qsizetype n = valor.size();
    if ((r.tamanho >= 0 && n != r.tamanho) || (r.minimo >= 0 && n < r.minimo) || (r.maximo >= 0 && n > r.maximo))
        return false;
    if (!r.valores.isEmpty() && !r.valores.contains(valor))
        return false;
    if (r.menorValor || r.maiorValor) {
        bool ok = false;
        const double d = valor.toDouble(&ok);
        if (!ok || (r.menorValor && d < *r.menorValor) || (r.maiorValor && d > *r.maiorValor))
            return false;
    }
    if (!r.padroes.isEmpty()) {
        bool algum = false;
        for (const QString& p : r.padroes)
            algum = algum || QRegularExpression(QStringLiteral("^(?:") + p + QStringLiteral(")$")).match(valor).hasMatch();
        if (!algum)
            return false;
    }
    return r.base.isEmpty() ? std::optional<bool>(true) : Aceita(t, r.base, valor, profundidade + 1);
}

// The elements that carry the CNPJ of the role in each family's layout, as its writer names them.
QStringList ElementosCnpj(const QString& pasta, TPapelCnpjNFSe papel)
{
    const bool tomador = papel == TPapelCnpjNFSe::Tomador;
    if (pasta == QLatin1String("PAULISTANA") || pasta == QLatin1String("GIF"))
        return {QStringLiteral("CNPJ")};
    if (pasta == QLatin1String("DSF"))
        return {tomador ? QStringLiteral("CPFCNPJTomador") : QStringLiteral("CPFCNPJRemetente")};
    if (pasta == QLatin1String("EL"))
        return {QStringLiteral("CpfCnpj")};
    if (pasta == QLatin1String("EQUIPLANO"))
        return {tomador ? QStringLiteral("nrDocumento") : QStringLiteral("nrCnpj")};
    return {QStringLiteral("Cnpj")};
}

} // namespace restricoes_schema

namespace rs = restricoes_schema;

bool CnpjAlfanumericoNoSchemaNFSe(TnfseProvedor Provedor, TPapelCnpjNFSe Papel)
{
    QString pasta;
    const rs::TTiposFamilia* t = rs::TiposDaFamilia(Provedor, &pasta);
    if (!t)
        return false;
    const QString letras = QStringLiteral("12ABC34501DE35"), digitos = QStringLiteral("11222333000181");
    bool algum = false;
    for (const QString& elemento : rs::ElementosCnpj(pasta, Papel)) {
        for (const QString& tipo : t->elementos.values(elemento)) {
            const std::optional<bool> comDigitos = rs::Aceita(*t, tipo, digitos);
            if (!comDigitos || !*comDigitos)
                continue; // a complex type (its own elements answer), or one that carries no CNPJ
            algum = true;
            if (!rs::Aceita(*t, tipo, letras).value_or(false))
                return false;
        }
    }
    return algum;
}

bool ValorNoSchemaNFSe(TnfseProvedor Provedor, const QString& Elemento, const QString& Valor, bool SemSchema)
{
    const rs::TTiposFamilia* t = rs::TiposDaFamilia(Provedor);
    if (!t)
        return SemSchema;
    bool algum = false;
    for (const QString& tipo : t->elementos.values(Elemento)) {
        const std::optional<bool> aceita = rs::Aceita(*t, tipo, Valor);
        if (!aceita)
            continue; // a complex type of that name
        algum = true;
        if (!*aceita)
            return false;
    }
    return algum || SemSchema;
}

QString IssRetidoNoLeiauteNFSe(TnfseProvedor Provedor, TnfseSituacaoTributaria Situacao)
{
    const QString codigo = SituacaoTributariaToCode(Situacao);
    // The ABRASF indicator is yes or no: ISS by substitution is the taker's retention (the
    // responsible for it goes beside), unless the family's schema knows the substitution's code.
    if (Situacao == TnfseSituacaoTributaria::stSubstituicao && !ValorNoSchemaNFSe(Provedor, QStringLiteral("IssRetido"), codigo, false))
        return SituacaoTributariaToCode(TnfseSituacaoTributaria::stRetencao);
    return codigo;
}

QString RegimeEspecialNoLeiauteNFSe(TnfseProvedor Provedor, TnfseRegimeEspecialTributacao Regime)
{
    if (Regime == TnfseRegimeEspecialTributacao::retNenhum)
        return {};
    const QString codigo = RegimeEspecialTributacaoToCode(Regime);
    return ValorNoSchemaNFSe(Provedor, QStringLiteral("RegimeEspecialTributacao"), codigo, true) ? codigo : QString();
}

QString ElementoDiscriminacaoNFSe(TnfseProvedor Provedor)
{
    TFamiliaSchemaNFSe familia;
    if (!FamiliaSchemaNFSe(Provedor, familia))
        return {};
    // EL and Infisc write the description in items of their own, each with its own cut; DSF's
    // goes as the RPS's description.
    if (familia.Pasta == QLatin1String("EL") || familia.Pasta == QLatin1String("GIF"))
        return {};
    if (familia.Pasta == QLatin1String("DSF"))
        return QStringLiteral("DescricaoRPS");
    return familia.Pasta == QLatin1String("EQUIPLANO") ? QStringLiteral("dsDiscriminacaoServico")
                                                       : QStringLiteral("Discriminacao");
}

int LimiteDiscriminacaoNFSe(TnfseProvedor Provedor)
{
    const QString elemento = ElementoDiscriminacaoNFSe(Provedor);
    const rs::TTiposFamilia* t = elemento.isEmpty() ? nullptr : rs::TiposDaFamilia(Provedor);
    if (!t)
        return 0;
    int limite = 0;
    for (const QString& tipo : t->elementos.values(elemento)) {
        QString atual = tipo;
        for (int i = 0; i < 16 && t->tipos.contains(atual); ++i) {
            const rs::TRestricao& r = t->tipos.value(atual);
            const int m = r.maximo >= 0 ? r.maximo : r.tamanho;
            if (m > 0 && (limite == 0 || m < limite))
                limite = m;
            atual = r.base;
        }
    }
    return limite;
}

QString DiscriminacaoNoLimiteNFSe(TnfseProvedor Provedor, const QString& Texto, const QString& LinhaFinal)
{
    const int limite = LimiteDiscriminacaoNFSe(Provedor);
    if (limite <= 0 || Texto.size() + LinhaFinal.size() <= limite)
        return Texto + LinhaFinal;
    if (LinhaFinal.size() >= limite)
        return (Texto + LinhaFinal).left(limite);
    return Texto.left(limite - LinhaFinal.size()) + LinhaFinal;
}

QString ArquivoCidadesNFSe(const QString& PastaCidades)
{
    if (!PastaCidades.isEmpty()) {
        // The files keep the names they were shipped with; asked for in any case.
        const QStringList nomes = QDir(PastaCidades).entryList({QStringLiteral("Cidades.ini")}, QDir::Files);
        if (!nomes.isEmpty())
            return QDir(PastaCidades).filePath(nomes.first());
    }
    return TGeralConfNFSe::PastaDadosNFSe() + QStringLiteral("Cidades.ini");
}

TnfseProvedor ProvedorDoMunicipioNFSe(int CodigoMunicipio, const QString& PastaCidades)
{
    TIniNFSe ini;
    if (!ini.CarregarArquivo(ArquivoCidadesNFSe(PastaCidades)))
        return TnfseProvedor::proNenhum;
    const QString nome = ini.LerTexto(QString::number(CodigoMunicipio), QStringLiteral("Provedor")).trimmed();
    bool ok = false;
    return ProvedorDaListaDeCidades(ok, nome);
}

} // namespace zvnfs
