#include "reports/LayoutRelatorio.h"

#include "core/Texto.h"
#include "context/TextoArquivos.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

namespace {

// A layout error, with where it was met ("detalhe.itens[2].campo").
struct TErroLayout {
    QString texto;
};

[[noreturn]] void falha(const QString& onde, const QString& texto)
{
    throw TErroLayout{onde.isEmpty() ? texto : onde + QStringLiteral(": ") + texto};
}

void soAceita(const QJsonObject& o, const QString& onde, std::initializer_list<const char*> chaves)
{
    QSet<QString> validas;
    for (const char* c : chaves)
        validas.insert(QString::fromLatin1(c));
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!validas.contains(it.key()))
            falha(onde, QStringLiteral("\"%1\" não é conhecido").arg(it.key()));
}

QJsonObject objeto(const QJsonValue& v, const QString& onde)
{
    if (!v.isObject())
        falha(onde, QStringLiteral("deveria ser um objeto"));
    return v.toObject();
}

double numero(const QJsonObject& o, const char* chave, double padrao, const QString& onde, bool positivo = false)
{
    const QJsonValue v = o.value(QLatin1String(chave));
    if (v.isUndefined())
        return padrao;
    if (!v.isDouble())
        falha(onde + QLatin1Char('.') + QLatin1String(chave), QStringLiteral("deveria ser um número"));
    const double d = v.toDouble();
    if (d < 0 || (positivo && d <= 0))
        falha(onde + QLatin1Char('.') + QLatin1String(chave), QStringLiteral("fora da faixa"));
    return d;
}

QString texto(const QJsonObject& o, const char* chave, const QString& onde, const QString& padrao = {})
{
    const QJsonValue v = o.value(QLatin1String(chave));
    if (v.isUndefined())
        return padrao;
    if (!v.isString())
        falha(onde + QLatin1Char('.') + QLatin1String(chave), QStringLiteral("deveria ser um texto"));
    return v.toString();
}

bool logico(const QJsonObject& o, const char* chave, bool padrao, const QString& onde)
{
    const QJsonValue v = o.value(QLatin1String(chave));
    if (v.isUndefined())
        return padrao;
    if (!v.isBool())
        falha(onde + QLatin1Char('.') + QLatin1String(chave), QStringLiteral("deveria ser true ou false"));
    return v.toBool();
}

QColor cor(const QJsonObject& o, const char* chave, const QColor& padrao, const QString& onde)
{
    const QString t = texto(o, chave, onde);
    if (t.isEmpty())
        return padrao;
    const QColor c = Texto::HexToTColor(t);
    if (!c.isValid() || t.size() != 6)
        falha(onde + QLatin1Char('.') + QLatin1String(chave), QStringLiteral("cor \"%1\" não é RRGGBB").arg(t));
    return c;
}

// One of the names listed, as its index.
int escolha(const QJsonObject& o, const char* chave, const QStringList& nomes, int padrao, const QString& onde)
{
    const QString t = texto(o, chave, onde);
    if (t.isEmpty())
        return padrao;
    const int i = nomes.indexOf(t);
    if (i < 0)
        falha(onde + QLatin1Char('.') + QLatin1String(chave),
              QStringLiteral("\"%1\" não é um de %2").arg(t, nomes.join(QStringLiteral(", "))));
    return i;
}

TFonteRelatorio fonte(const QJsonObject& o, const TFonteRelatorio& base, const QString& onde)
{
    soAceita(o, onde, {"familia", "tamanho", "negrito", "italico", "sublinhado"});
    TFonteRelatorio f = base;
    f.familia = texto(o, "familia", onde, base.familia);
    f.tamanho = numero(o, "tamanho", base.tamanho, onde, true);
    f.negrito = logico(o, "negrito", base.negrito, onde);
    f.italico = logico(o, "italico", base.italico, onde);
    f.sublinhado = logico(o, "sublinhado", base.sublinhado, onde);
    return f;
}

TItemRelatorio item(const QJsonObject& o, const TFonteRelatorio& fontePadrao, const QString& onde)
{
    using T = TItemRelatorio::TTipo;
    static const QStringList tipos = {QStringLiteral("texto"), QStringLiteral("campo"), QStringLiteral("parametro"),
                                      QStringLiteral("total"), QStringLiteral("linha"), QStringLiteral("caixa"),
                                      QStringLiteral("imagem")};
    TItemRelatorio it;
    if (!o.contains(QStringLiteral("tipo")))
        falha(onde, QStringLiteral("falta \"tipo\""));
    it.tipo = static_cast<T>(escolha(o, "tipo", tipos, 0, onde));
    switch (it.tipo) {
    case T::Texto:
    case T::Campo:
    case T::Parametro:
    case T::Total:
        soAceita(o, onde, {"tipo", "texto", "campo", "parametro", "formato", "funcao", "x", "y", "largura", "altura",
                           "alinhamento", "quebra", "cor", "fonte", "visivel"});
        break;
    case T::Linha:
        soAceita(o, onde, {"tipo", "x", "y", "x2", "y2", "espessura", "cor", "visivel"});
        break;
    case T::Caixa:
        soAceita(o, onde, {"tipo", "x", "y", "largura", "altura", "espessura", "cor", "preenchimento", "visivel"});
        break;
    case T::Imagem:
        soAceita(o, onde, {"tipo", "campo", "parametro", "x", "y", "largura", "altura", "alinhamento", "ajuste", "visivel"});
        break;
    }
    it.visivel = texto(o, "visivel", onde);
    it.texto = texto(o, "texto", onde);
    it.campo = texto(o, "campo", onde).toUpper();
    it.parametro = texto(o, "parametro", onde);
    it.formato = texto(o, "formato", onde);
    it.x = numero(o, "x", 0, onde);
    it.y = numero(o, "y", 0, onde);
    it.largura = numero(o, "largura", -1, onde);
    it.altura = numero(o, "altura", -1, onde);
    it.x2 = numero(o, "x2", it.x, onde);
    it.y2 = numero(o, "y2", it.y, onde);
    it.espessura = numero(o, "espessura", 0.2, onde);
    static const QStringList alinhamentos = {QStringLiteral("esquerda"), QStringLiteral("centro"), QStringLiteral("direita")};
    static const Qt::Alignment porIndice[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    it.alinhamento = porIndice[escolha(o, "alinhamento", alinhamentos, 0, onde)];
    it.quebra = logico(o, "quebra", false, onde);
    it.proporcional = escolha(o, "ajuste", {QStringLiteral("proporcional"), QStringLiteral("esticar")}, 0, onde) == 0;
    it.cor = cor(o, "cor", Qt::black, onde);
    it.preenchimento = cor(o, "preenchimento", QColor(), onde);
    it.fonte = o.contains(QStringLiteral("fonte"))
                   ? fonte(objeto(o.value(QStringLiteral("fonte")), onde + QStringLiteral(".fonte")), fontePadrao,
                           onde + QStringLiteral(".fonte"))
                   : fontePadrao;
    static const QStringList funcoes = {QStringLiteral("soma"), QStringLiteral("contagem"), QStringLiteral("media"),
                                        QStringLiteral("minimo"), QStringLiteral("maximo")};
    it.funcao = static_cast<TItemRelatorio::TFuncao>(escolha(o, "funcao", funcoes, 0, onde));

    switch (it.tipo) {
    case T::Campo:
        if (it.campo.isEmpty())
            falha(onde, QStringLiteral("falta \"campo\""));
        break;
    case T::Parametro:
        if (it.parametro.isEmpty())
            falha(onde, QStringLiteral("falta \"parametro\""));
        break;
    case T::Total:
        if (it.campo.isEmpty() && it.funcao != TItemRelatorio::TFuncao::Contagem)
            falha(onde, QStringLiteral("falta \"campo\""));
        break;
    case T::Imagem:
        if (it.campo.isEmpty() == it.parametro.isEmpty())
            falha(onde, QStringLiteral("uma imagem vem de um \"campo\" ou de um \"parametro\""));
        break;
    default:
        break;
    }
    return it;
}

TBandaRelatorio banda(const QJsonValue& v, const TFonteRelatorio& fontePadrao, const QString& onde)
{
    TBandaRelatorio b;
    if (v.isUndefined())
        return b;
    const QJsonObject o = objeto(v, onde);
    soAceita(o, onde, {"altura", "itens"});
    b.existe = true;
    if (!o.contains(QStringLiteral("altura")))
        falha(onde, QStringLiteral("falta \"altura\""));
    b.altura = numero(o, "altura", 0, onde);
    const QJsonValue itens = o.value(QStringLiteral("itens"));
    if (!itens.isUndefined() && !itens.isArray())
        falha(onde + QStringLiteral(".itens"), QStringLiteral("deveria ser uma lista"));
    const QJsonArray a = itens.toArray();
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QString ondeItem = QStringLiteral("%1.itens[%2]").arg(onde).arg(i);
        b.itens.append(item(objeto(a.at(i), ondeItem), fontePadrao, ondeItem));
    }
    return b;
}

void pagina(const QJsonObject& o, TLayoutRelatorio& l)
{
    const QString onde = QStringLiteral("pagina");
    soAceita(o, onde, {"papel", "orientacao", "largura", "altura", "margens"});
    static const QStringList papeis = {QStringLiteral("A4"), QStringLiteral("Carta"), QStringLiteral("Bobina"),
                                       QStringLiteral("Personalizado")};
    switch (escolha(o, "papel", papeis, 0, onde)) {
    case 0:
        l.tamanho = QPageSize::size(QPageSize::A4, QPageSize::Millimeter);
        break;
    case 1:
        l.tamanho = QPageSize::size(QPageSize::Letter, QPageSize::Millimeter);
        break;
    case 2:
        l.bobina = true;
        l.tamanho = QSizeF(numero(o, "largura", 80, onde, true), 0);
        break;
    case 3:
        if (!o.contains(QStringLiteral("largura")) || !o.contains(QStringLiteral("altura")))
            falha(onde, QStringLiteral("papel personalizado precisa de \"largura\" e \"altura\""));
        l.tamanho = QSizeF(numero(o, "largura", 0, onde, true), numero(o, "altura", 0, onde, true));
        break;
    }
    if (!l.bobina && l.tamanho.height() <= 0)
        falha(onde, QStringLiteral("página sem altura"));
    l.orientacao = escolha(o, "orientacao", {QStringLiteral("retrato"), QStringLiteral("paisagem")}, 0, onde) == 0
                       ? QPageLayout::Portrait
                       : QPageLayout::Landscape;
    if (l.bobina)
        l.orientacao = QPageLayout::Portrait; // a roll only runs one way
    if (o.contains(QStringLiteral("margens"))) {
        const QString ondeM = QStringLiteral("pagina.margens");
        const QJsonObject m = objeto(o.value(QStringLiteral("margens")), ondeM);
        soAceita(m, ondeM, {"esquerda", "topo", "direita", "base"});
        l.margens = QMarginsF(numero(m, "esquerda", 10, ondeM), numero(m, "topo", 10, ondeM),
                              numero(m, "direita", 10, ondeM), numero(m, "base", 10, ondeM));
    }
    if (l.LarguraUtil() <= 0 || (!l.bobina && l.AlturaUtil() <= 0))
        falha(onde, QStringLiteral("as margens não deixam espaço na página"));
}

// The bands and groups of a part of the report (the first, or a further page).
void parte(const QJsonObject& o, TLayoutRelatorio& l, const TFonteRelatorio& padrao, const QString& prefixo)
{
    l.titulo = banda(o.value(QStringLiteral("titulo")), padrao, prefixo + QStringLiteral("titulo"));
    l.cabecalhoColunas = banda(o.value(QStringLiteral("cabecalhoColunas")), padrao, prefixo + QStringLiteral("cabecalhoColunas"));
    l.detalhe = banda(o.value(QStringLiteral("detalhe")), padrao, prefixo + QStringLiteral("detalhe"));
    l.resumo = banda(o.value(QStringLiteral("resumo")), padrao, prefixo + QStringLiteral("resumo"));
    l.rodapePagina = banda(o.value(QStringLiteral("rodapePagina")), padrao, prefixo + QStringLiteral("rodapePagina"));
    const QJsonValue grupos = o.value(QStringLiteral("grupos"));
    if (!grupos.isUndefined() && !grupos.isArray())
        falha(prefixo + QStringLiteral("grupos"), QStringLiteral("deveria ser uma lista"));
    const QJsonArray a = grupos.toArray();
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QString onde = prefixo + QStringLiteral("grupos[%1]").arg(i);
        const QJsonObject g = objeto(a.at(i), onde);
        soAceita(g, onde, {"campo", "cabecalho", "rodape"});
        TGrupoRelatorio grupo;
        grupo.campo = texto(g, "campo", onde).toUpper();
        if (grupo.campo.isEmpty())
            falha(onde, QStringLiteral("falta \"campo\""));
        grupo.cabecalho = banda(g.value(QStringLiteral("cabecalho")), padrao, onde + QStringLiteral(".cabecalho"));
        grupo.rodape = banda(g.value(QStringLiteral("rodape")), padrao, onde + QStringLiteral(".rodape"));
        l.grupos.append(grupo);
    }
}

} // namespace

const TLayoutRelatorio* TLayoutRelatorio::Pagina(const QString& sNome) const
{
    for (const TLayoutRelatorio& p : paginas)
        if (p.nome == sNome)
            return &p;
    return nullptr;
}

QSizeF TLayoutRelatorio::TamanhoPagina() const
{
    if (orientacao == QPageLayout::Landscape)
        return tamanho.transposed();
    return tamanho;
}

double TLayoutRelatorio::LarguraUtil() const
{
    return TamanhoPagina().width() - margens.left() - margens.right();
}

double TLayoutRelatorio::AlturaUtil() const
{
    return TamanhoPagina().height() - margens.top() - margens.bottom();
}

QStringList TLayoutRelatorio::CamposUsados() const
{
    QStringList r;
    for (const TGrupoRelatorio& g : grupos)
        r << g.campo;
    QList<const TBandaRelatorio*> bandas = {&titulo, &cabecalhoColunas, &detalhe, &resumo, &rodapePagina};
    for (const TGrupoRelatorio& g : grupos)
        bandas << &g.cabecalho << &g.rodape;
    for (const TBandaRelatorio* b : bandas)
        for (const TItemRelatorio& it : b->itens)
            if (!it.campo.isEmpty())
                r << it.campo;
    r.removeDuplicates();
    return r;
}

std::optional<TLayoutRelatorio> TLayoutRelatorio::Le(const QByteArray& json, QString& erro)
{
    QJsonParseError e;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &e);
    if (e.error != QJsonParseError::NoError) {
        erro = QStringLiteral("layout inválido na posição %1: %2").arg(e.offset).arg(e.errorString());
        return std::nullopt;
    }
    if (!doc.isObject()) {
        erro = QStringLiteral("layout inválido: deveria ser um objeto");
        return std::nullopt;
    }
    try {
        const QJsonObject o = doc.object();
        soAceita(o, {}, {"descricao", "pagina", "fonte", "titulo", "cabecalhoColunas", "grupos", "detalhe", "resumo",
                         "rodapePagina", "paginas"});
        TLayoutRelatorio l;
        l.descricao = texto(o, "descricao", {});
        if (o.contains(QStringLiteral("pagina")))
            pagina(objeto(o.value(QStringLiteral("pagina")), QStringLiteral("pagina")), l);
        else
            l.tamanho = QPageSize::size(QPageSize::A4, QPageSize::Millimeter);
        TFonteRelatorio padrao;
        if (o.contains(QStringLiteral("fonte")))
            padrao = fonte(objeto(o.value(QStringLiteral("fonte")), QStringLiteral("fonte")), padrao, QStringLiteral("fonte"));
        parte(o, l, padrao, {});
        const QJsonValue paginas = o.value(QStringLiteral("paginas"));
        if (!paginas.isUndefined() && !paginas.isArray())
            falha(QStringLiteral("paginas"), QStringLiteral("deveria ser uma lista"));
        const QJsonArray a = paginas.toArray();
        for (qsizetype i = 0; i < a.size(); ++i) {
            const QString onde = QStringLiteral("paginas[%1]").arg(i);
            const QJsonObject po = objeto(a.at(i), onde);
            soAceita(po, onde, {"nome", "continua", "fonte", "titulo", "cabecalhoColunas", "grupos", "detalhe", "resumo",
                                "rodapePagina"});
            TLayoutRelatorio p;
            p.nome = texto(po, "nome", onde);
            if (p.nome.isEmpty())
                falha(onde, QStringLiteral("falta \"nome\""));
            if (l.Pagina(p.nome))
                falha(onde, QStringLiteral("a página \"%1\" já existe").arg(p.nome));
            p.descricao = l.descricao;
            p.tamanho = l.tamanho;
            p.bobina = l.bobina;
            p.orientacao = l.orientacao;
            p.margens = l.margens;
            p.continua = logico(po, "continua", false, onde);
            TFonteRelatorio padraoPagina = padrao;
            if (po.contains(QStringLiteral("fonte")))
                padraoPagina = fonte(objeto(po.value(QStringLiteral("fonte")), onde + QStringLiteral(".fonte")), padrao,
                                     onde + QStringLiteral(".fonte"));
            parte(po, p, padraoPagina, onde + QLatin1Char('.'));
            l.paginas.push_back(std::move(p));
        }
        return l;
    } catch (const TErroLayout& ex) {
        erro = QStringLiteral("layout inválido: ") + ex.texto;
        return std::nullopt;
    }
}

std::optional<TLayoutRelatorio> TLayoutRelatorio::Carrega(const QString& sNome, QString& erro)
{
    static const QRegularExpression nomeValido(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!nomeValido.match(sNome).hasMatch()) {
        erro = QStringLiteral("nome de relatório inválido: \"%1\"").arg(sNome);
        return std::nullopt;
    }
    QFile f(QStringLiteral(":/layouts/%1.json").arg(sNome));
    if (!f.open(QIODevice::ReadOnly)) {
        erro = QStringLiteral("relatório \"%1\" não encontrado").arg(sNome);
        return std::nullopt;
    }
    auto l = Le(f.readAll(), erro);
    if (l) {
        l->nome = sNome;
    } else {
        erro = sNome + QStringLiteral(": ") + erro;
    }
    return l;
}
