// Window settings kept between runs (TAB_FORM_STORAGE) and the text forms of fonts, window states
// and enumerations that go with them.
#include "context/DMPrincipal.h"

#include "database/ErroBanco.h"

#include <QAbstractButton>
#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QFontInfo>
#include <QGraphicsDropShadowEffect>
#include <QLineEdit>
#include <QMetaEnum>
#include <QPointer>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>

namespace {

const QString kPadraoSkin = QStringLiteral("MoneyTwins");
const QString kSkinSistema = QStringLiteral("WINDOWS");
const QColor kCorInvalida(0xFF, 0x80, 0x40);

QString simNaoDMPrincipalStorage(bool b) { return b ? QStringLiteral("S") : QStringLiteral("N"); }

QString corParaHex(const QColor& c)
{
    return QStringLiteral("%1%2%3")
        .arg(c.red(), 2, 16, QLatin1Char('0'))
        .arg(c.green(), 2, 16, QLatin1Char('0'))
        .arg(c.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

bool hexParaCor(const QString& s, QColor& cor)
{
    static const QRegularExpression seisHex(QStringLiteral("^[0-9A-Fa-f]{6}$"));
    if (!seisHex.match(s).hasMatch())
        return false;
    cor = QColor(s.mid(0, 2).toInt(nullptr, 16), s.mid(2, 2).toInt(nullptr, 16), s.mid(4, 2).toInt(nullptr, 16));
    return true;
}

// The stored text of an entry; false when there is no row. Database errors raise.
bool leStorage(TDMPrincipal& p, const QString& sForm, const QString& sComp, const QString& sPropriedade, QString& texto)
{
    QSqlQuery q(p.DBAUTO());
    q.prepare(QStringLiteral("SELECT CM_VAL_OR FROM TAB_FORM_STORAGE\nWHERE CM_NOM_FORM = :FORM AND CM_NOM_COMP = :COMP AND CM_PRO_PIE = :PROP"));
    q.bindValue(QStringLiteral(":FORM"), sForm.toLower());
    q.bindValue(QStringLiteral(":COMP"), sComp.toLower());
    q.bindValue(QStringLiteral(":PROP"), sPropriedade);
    Executa(q);
    if (!q.next())
        return false;
    texto = q.value(0).toString();
    return true;
}

bool atualizaStorage(TDMPrincipal& p, const QString& sForm, const QString& sComp, const QString& sTipo,
                     const QString& sPropriedade, const QString& sValor)
{
    QSqlQuery q(p.DBAUTO());
    q.prepare(QStringLiteral("UPDATE TAB_FORM_STORAGE SET CM_TIP_COM = :TIPO, CM_VAL_OR = :VALOR\n"
                             "WHERE CM_NOM_FORM = :FORM AND CM_NOM_COMP = :COMP AND CM_PRO_PIE = :PROP"));
    q.bindValue(QStringLiteral(":TIPO"), sTipo);
    q.bindValue(QStringLiteral(":VALOR"), sValor);
    q.bindValue(QStringLiteral(":FORM"), sForm);
    q.bindValue(QStringLiteral(":COMP"), sComp);
    q.bindValue(QStringLiteral(":PROP"), sPropriedade);
    Executa(q);
    return q.numRowsAffected() > 0;
}

int inteiroOuZero(const QString& s)
{
    bool ok = false;
    const int v = s.toInt(&ok);
    return ok ? v : 0;
}

// The stored text of an existing row as the property's value.
QVariant converteStorage(TDMPrincipal& p, const QString& prop, const QString& texto)
{
    const bool vazio = texto.trimmed().isEmpty();
    if (prop == QLatin1String("WindowState")) // minimised is never restored
        return int(texto == QLatin1String("wsMaximized") ? Qt::WindowMaximized : Qt::WindowNoState);
    if (prop == QLatin1String("ActivePageIndex"))
        return vazio ? 0 : inteiroOuZero(texto);
    if (prop == QLatin1String("ClientHeight"))
        return vazio ? 10 : inteiroOuZero(texto);
    if (prop == QLatin1String("ItemIndex"))
        return vazio ? QVariant() : QVariant(inteiroOuZero(texto));
    if (prop == QLatin1String("SkinName")) {
        p.sSkinName = vazio ? kPadraoSkin : texto;
        return p.sSkinName;
    }
    if (prop == QLatin1String("Text"))
        return vazio ? QString() : texto;
    if (prop == QLatin1String("Font"))
        return vazio ? QVariant() : QVariant(texto);
    if (prop == QLatin1String("Checked") || prop == QLatin1String("Visible"))
        return texto == QLatin1String("S");
    if (prop.contains(QLatin1String("Color"))) {
        if (vazio)
            return false;
        QColor c;
        return hexParaCor(texto, c) ? c : kCorInvalida;
    }
    return texto;
}

// The pairs of kind and property that restoring applies.
bool restauravel(const QString& tipo, const QString& prop)
{
    static const QHash<QString, QStringList> pares = {
        {QStringLiteral("tform"), {QStringLiteral("WindowState")}},
        {QStringLiteral("tcxpagecontrol"), {QStringLiteral("ActivePageIndex")}},
        {QStringLiteral("tcxlabel"), {QStringLiteral("Font"), QStringLiteral("Color"), QStringLiteral("Visible")}},
        {QStringLiteral("tlabel"), {QStringLiteral("Font"), QStringLiteral("Color"), QStringLiteral("Visible")}},
        {QStringLiteral("tjvlabel"), {QStringLiteral("Font"), QStringLiteral("Color"), QStringLiteral("ShadowColor")}},
        {QStringLiteral("tedit"), {QStringLiteral("Text")}},
        {QStringLiteral("tradiobutton"), {QStringLiteral("Checked")}},
        {QStringLiteral("tcxradiobutton"), {QStringLiteral("Checked")}},
        {QStringLiteral("tcheckbox"), {QStringLiteral("Checked")}},
        {QStringLiteral("tcxcheckbox"), {QStringLiteral("Checked")}},
        {QStringLiteral("tcxgroupbox"), {QStringLiteral("ClientHeight")}},
        {QStringLiteral("tcombobox"), {QStringLiteral("ItemIndex"), QStringLiteral("Text")}},
        {QStringLiteral("tcxcombobox"), {QStringLiteral("ItemIndex"), QStringLiteral("Text")}},
        {QStringLiteral("twwdbedit"), {QStringLiteral("Visible")}},
        {QStringLiteral("twwdbrichedit"), {QStringLiteral("Visible")}},
    };
    return pares.value(tipo).contains(prop);
}

// "Tahoma,12,[fsBold]": the name up to the first ",", the size up to the second, the styles.
bool textoParaFonte(const QString& texto, QFont& fonte)
{
    const int v1 = texto.indexOf(QLatin1Char(','));
    const int v2 = v1 < 0 ? -1 : texto.indexOf(QLatin1Char(','), v1 + 1);
    if (v1 <= 0 || v2 < 0)
        return false;
    bool ok = false;
    const int tamanho = texto.mid(v1 + 1, v2 - v1 - 1).toInt(&ok);
    if (!ok || tamanho <= 0)
        return false;
    const TDMPrincipal::TFontStyles estilos = TDMPrincipal::StringToStyle(texto.mid(v2 + 1));
    fonte = QFont(texto.left(v1));
    fonte.setPointSize(tamanho);
    fonte.setBold(estilos & (1u << TDMPrincipal::fsBold));
    fonte.setItalic(estilos & (1u << TDMPrincipal::fsItalic));
    fonte.setUnderline(estilos & (1u << TDMPrincipal::fsUnderline));
    fonte.setStrikeOut(estilos & (1u << TDMPrincipal::fsStrikeOut));
    return true;
}

QString fonteParaTexto(const QFont& f)
{
    TDMPrincipal::TFontStyles estilos = 0;
    if (f.bold())
        estilos |= 1u << TDMPrincipal::fsBold;
    if (f.italic())
        estilos |= 1u << TDMPrincipal::fsItalic;
    if (f.underline())
        estilos |= 1u << TDMPrincipal::fsUnderline;
    if (f.strikeOut())
        estilos |= 1u << TDMPrincipal::fsStrikeOut;
    const int pontos = f.pointSize() > 0 ? f.pointSize() : QFontInfo(f).pointSize();
    return f.family() + QLatin1Char(',') + QString::number(pontos) + QLatin1Char(',') + TDMPrincipal::StyleToString(estilos);
}

// A label's shadow is its drop-shadow effect; without one the colour is kept on the label.
QColor corDaSombra(QWidget* w, bool& ok)
{
    if (auto* sombra = qobject_cast<QGraphicsDropShadowEffect*>(w->graphicsEffect())) {
        ok = true;
        return sombra->color();
    }
    const QVariant v = w->property("ShadowColor");
    ok = v.canConvert<QColor>() && v.value<QColor>().isValid();
    return ok ? v.value<QColor>() : QColor();
}

void aplicaCor(QWidget* w, const QString& prop, const QVariant& v)
{
    // An empty or unreadable value paints black.
    const QColor cor = v.metaType().id() == QMetaType::QColor ? v.value<QColor>() : QColor(Qt::black);
    if (prop == QLatin1String("ShadowColor")) {
        if (auto* sombra = qobject_cast<QGraphicsDropShadowEffect*>(w->graphicsEffect()))
            sombra->setColor(cor);
        else
            w->setProperty("ShadowColor", cor);
        return;
    }
    QPalette pal = w->palette();
    pal.setColor(w->foregroundRole(), cor);
    w->setPalette(pal);
}

// Applies one restored value; false when the component is not of a kind that takes it.
bool aplicaStorage(QObject* comp, const QString& prop, const QVariant& v)
{
    auto* w = qobject_cast<QWidget*>(comp);
    if (prop == QLatin1String("WindowState")) {
        if (!w)
            return false;
        const Qt::WindowStates resto = w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
        w->setWindowState(resto | Qt::WindowState(v.toInt()));
        return true;
    }
    if (prop == QLatin1String("ActivePageIndex")) {
        const int i = v.toInt();
        if (auto* t = qobject_cast<QTabWidget*>(comp); t && i >= 0 && i < t->count())
            t->setCurrentIndex(i);
        else if (auto* s = qobject_cast<QStackedWidget*>(comp); s && i >= 0 && i < s->count())
            s->setCurrentIndex(i);
        else
            return false;
        return true;
    }
    if (prop == QLatin1String("ItemIndex")) {
        auto* c = qobject_cast<QComboBox*>(comp);
        const int i = v.isValid() ? v.toInt() : 0;
        if (!c || i < -1 || i >= c->count())
            return false;
        c->setCurrentIndex(i);
        return true;
    }
    if (prop == QLatin1String("Text")) {
        if (auto* e = qobject_cast<QLineEdit*>(comp))
            e->setText(v.toString());
        else if (auto* c = qobject_cast<QComboBox*>(comp); c && c->isEditable())
            c->setEditText(v.toString());
        else if (c)
            c->setCurrentText(v.toString());
        else
            return false;
        return true;
    }
    if (prop == QLatin1String("Checked")) {
        auto* b = qobject_cast<QAbstractButton*>(comp);
        if (!b)
            return false;
        b->setChecked(v.toBool());
        return true;
    }
    if (!w)
        return false;
    if (prop == QLatin1String("Font")) {
        QFont f;
        if (!textoParaFonte(v.toString(), f)) {
            f = QFont(QStringLiteral("Arial"));
            f.setPointSize(10);
        }
        w->setFont(f);
    } else if (prop == QLatin1String("Color") || prop == QLatin1String("ShadowColor")) {
        aplicaCor(w, prop, v);
    } else if (prop == QLatin1String("Visible")) {
        w->setVisible(v.toBool());
    } else if (prop == QLatin1String("ClientHeight")) {
        if (v.toInt() < 0)
            return false;
        w->setFixedHeight(v.toInt());
    } else {
        return false;
    }
    return true;
}

QObject* componenteDe(QWidget* janela, const QString& nome)
{
    return nome.isEmpty() ? janela : janela->findChild<QObject*>(nome);
}

// Saves a window's entries whenever the program hides it: close, accept, reject.
class TGuardaStorage : public QObject {
public:
    TGuardaStorage(TDMPrincipal& p, QWidget* janela, QList<TDMPrincipal::TItemStorage> itens)
        : QObject(janela), m_p(&p), m_janela(janela), m_itens(std::move(itens))
    {
        janela->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        // A minimised window is hidden by the window system (spontaneous): that is no close.
        if (alvo == m_janela && e->type() == QEvent::Hide && !e->spontaneous() && m_p)
            m_p->GuardaStorage(m_janela, m_itens);
        return false;
    }

private:
    QPointer<TDMPrincipal> m_p;
    QWidget* m_janela;
    QList<TDMPrincipal::TItemStorage> m_itens;
};

} // namespace

void TDMPrincipal::CadastraStorage(const QString& sForm, const QString& sComp, const QString& sTipo,
                                   const QString& sPropriedade, const QString& sValor)
{
    const QString form = sForm.toLower(), comp = sComp.toLower(), tipo = sTipo.toLower();
    try {
        if (!atualizaStorage(*this, form, comp, tipo, sPropriedade, sValor)) {
            const int chave = InsereIncrementa(
                QStringLiteral("TAB_FORM_STORAGE"), QStringLiteral("CM_COD_STR"),
                QStringLiteral("INSERT INTO TAB_FORM_STORAGE (CM_COD_STR, CM_NOM_FORM, CM_NOM_COMP, CM_TIP_COM, CM_PRO_PIE, CM_VAL_OR)\n"
                               "VALUES (:CHAVE, :FORM, :COMP, :TIPO, :PROP, :VALOR)"),
                {{QStringLiteral("FORM"), form}, {QStringLiteral("COMP"), comp}, {QStringLiteral("TIPO"), tipo},
                 {QStringLiteral("PROP"), sPropriedade}, {QStringLiteral("VALOR"), sValor}});
            // Another station may have written the same entry meanwhile: then it is updated.
            if (chave == -1)
                atualizaStorage(*this, form, comp, tipo, sPropriedade, sValor);
        }
        // Outside a unit of work the row is committed as it is written; inside one it goes with
        // the caller's commit (a commit here would be refused, and swallowed below).
    } catch (const std::exception&) {
        // a setting that cannot be kept is not worth troubling the user with
    }
}

QVariant TDMPrincipal::RecuperaStorage(const QString& sForm, const QString& sComp, const QString&,
                                       const QString& sPropriedade)
{
    QString texto;
    if (leStorage(*this, sForm, sComp, sPropriedade, texto))
        return converteStorage(*this, sPropriedade, texto);
    if (sPropriedade == QLatin1String("SkinName")) {
        sSkinName = kPadraoSkin;
        return sSkinName;
    }
    return {};
}

void TDMPrincipal::setStorage(const QString& sForm, const QString& sComp, const QString& sTipo,
                              const QString& sPropriedade, QObject* Componente)
{
    const QString tipo = sTipo.toLower();
    if (tipo == QLatin1String("tdxskincontroller") && sPropriedade == QLatin1String("SkinName")) {
        // The skin's database errors are not swallowed: they reach the exception handler.
        QString texto;
        if (!leStorage(*this, sForm, sComp, sPropriedade, texto)) {
            // A first run keeps the plain system look until a skin is chosen.
            sSkinName = kPadraoSkin;
            if (Componente)
                Componente->setProperty("SkinName", sSkinName);
            return;
        }
        const QString skin = converteStorage(*this, sPropriedade, texto).toString();
        if (!Componente)
            return;
        if (skin == kSkinSistema) {
            Componente->setProperty("NativeStyle", true);
        } else {
            Componente->setProperty("SkinName", skin);
            Componente->setProperty("NativeStyle", false);
        }
        return;
    }
    if (!Componente || !restauravel(tipo, sPropriedade))
        return;
    try {
        QString texto;
        if (leStorage(*this, sForm, sComp, sPropriedade, texto))
            aplicaStorage(Componente, sPropriedade, converteStorage(*this, sPropriedade, texto));
    } catch (const std::exception&) {
        // the component keeps what it had
    }
}

QString TDMPrincipal::ValorStorage(QObject* Componente, const QString&, const QString& sPropriedade, bool* ok)
{
    bool certo = true;
    QString r;
    auto* w = qobject_cast<QWidget*>(Componente);
    if (sPropriedade == QLatin1String("SkinName")) {
        if (Componente && Componente->property("NativeStyle").toBool())
            r = kSkinSistema;
        else if (Componente && !Componente->property("SkinName").toString().isEmpty())
            r = Componente->property("SkinName").toString();
        else
            r = sSkinName;
    } else if (sPropriedade == QLatin1String("WindowState") && w) {
        r = WindowStateToString(w);
    } else if (sPropriedade == QLatin1String("ActivePageIndex") || sPropriedade == QLatin1String("ItemIndex")) {
        if (auto* t = qobject_cast<QTabWidget*>(Componente))
            r = QString::number(t->currentIndex());
        else if (auto* s = qobject_cast<QStackedWidget*>(Componente))
            r = QString::number(s->currentIndex());
        else if (auto* c = qobject_cast<QComboBox*>(Componente))
            r = QString::number(c->currentIndex());
        else
            certo = false;
    } else if (sPropriedade == QLatin1String("Text")) {
        if (auto* e = qobject_cast<QLineEdit*>(Componente))
            r = e->text();
        else if (auto* c = qobject_cast<QComboBox*>(Componente))
            r = c->currentText();
        else
            certo = false;
    } else if (sPropriedade == QLatin1String("Checked")) {
        if (auto* b = qobject_cast<QAbstractButton*>(Componente))
            r = simNaoDMPrincipalStorage(b->isChecked());
        else
            certo = false;
    } else if (sPropriedade == QLatin1String("Visible") && w) {
        r = simNaoDMPrincipalStorage(!w->isHidden());
    } else if (sPropriedade == QLatin1String("ClientHeight") && w) {
        r = QString::number(w->height());
    } else if (sPropriedade == QLatin1String("Font") && w) {
        r = fonteParaTexto(w->font());
    } else if (sPropriedade == QLatin1String("ShadowColor") && w) {
        const QColor c = corDaSombra(w, certo);
        r = certo ? corParaHex(c) : QString();
    } else if (sPropriedade == QLatin1String("Color") && w) {
        r = corParaHex(w->palette().color(w->foregroundRole()));
    } else {
        certo = false;
    }
    if (ok)
        *ok = certo;
    return r;
}

void TDMPrincipal::RestauraStorage(QWidget* janela, const QList<TItemStorage>& itens)
{
    if (!janela)
        return;
    for (const TItemStorage& i : itens)
        setStorage(janela->objectName(), i.componente.isEmpty() ? janela->objectName() : i.componente, i.tipo,
                   i.propriedade, componenteDe(janela, i.componente));
}

void TDMPrincipal::GuardaStorage(QWidget* janela, const QList<TItemStorage>& itens)
{
    if (!janela)
        return;
    for (const TItemStorage& i : itens) {
        QObject* comp = componenteDe(janela, i.componente);
        bool ok = false;
        const QString valor = comp ? ValorStorage(comp, i.tipo, i.propriedade, &ok) : QString();
        if (ok)
            CadastraStorage(janela->objectName(), i.componente.isEmpty() ? janela->objectName() : i.componente,
                            i.tipo, i.propriedade, valor);
    }
}

void TDMPrincipal::LigaStorage(QWidget* janela, const QList<TItemStorage>& itens)
{
    if (!janela)
        return;
    RestauraStorage(janela, itens);
    new TGuardaStorage(*this, janela, itens);
}

QList<TDMPrincipal::TItemStorage> TDMPrincipal::ItensStoragePrincipal()
{
    return {
        {QStringLiteral("Edtversaomanual"), QStringLiteral("tedit"), QStringLiteral("Text")},
        {QStringLiteral("lblFantasia"), QStringLiteral("tjvlabel"), QStringLiteral("Font")},
        {QStringLiteral("lblFantasia"), QStringLiteral("tjvlabel"), QStringLiteral("ShadowColor")},
        {QStringLiteral("lblFantasia"), QStringLiteral("tjvlabel"), QStringLiteral("Color")},
        {QStringLiteral("EdtImgFundo"), QStringLiteral("tedit"), QStringLiteral("Text")},
        {QStringLiteral("RadGrandes"), QStringLiteral("tradiobutton"), QStringLiteral("Checked")},
        {QStringLiteral("RadPeq"), QStringLiteral("tradiobutton"), QStringLiteral("Checked")},
    };
}

void TDMPrincipal::CarregaStorage(QWidget* frmPrincipal)
{
    GuardaStorage(frmPrincipal, ItensStoragePrincipal());
}

void TDMPrincipal::RestauraStoragePrincipal(QWidget* frmPrincipal)
{
    RestauraStorage(frmPrincipal, ItensStoragePrincipal()
                                      << TItemStorage{QStringLiteral("dxSkinController1"),
                                                      QStringLiteral("tdxskincontroller"), QStringLiteral("SkinName")});
}

QString TDMPrincipal::WindowStateToString(const QWidget* janela)
{
    const Qt::WindowStates s = janela ? janela->windowState() : Qt::WindowNoState;
    if (s & Qt::WindowMinimized)
        return QStringLiteral("wsMinimized");
    if (s & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return QStringLiteral("wsMaximized");
    return QStringLiteral("wsNormal");
}

QString TDMPrincipal::StyleToString(TFontStyles estilos)
{
    return SetToString(QMetaEnum::fromType<TFontStyle>(), estilos, true, QStringLiteral(","));
}

bool TDMPrincipal::TextoParaFonte(const QString& sTexto, QFont& fonte)
{
    return textoParaFonte(sTexto, fonte);
}

QString TDMPrincipal::FonteParaTexto(const QFont& f)
{
    return fonteParaTexto(f);
}

TDMPrincipal::TFontStyles TDMPrincipal::StringToStyle(const QString& sEstilos)
{
    if (sEstilos.size() < 2)
        return 0;
    QString s = sEstilos;
    if (s.startsWith(QLatin1Char('[')))
        s.remove(0, 1);
    if (s.endsWith(QLatin1Char(']')))
        s.chop(1);
    // Items are split at commas and blanks; double quotes group.
    QStringList itens;
    QString atual;
    bool aspas = false;
    for (const QChar c : s) {
        if (c == QLatin1Char('"'))
            aspas = !aspas;
        else if (!aspas && (c == QLatin1Char(',') || c.isSpace())) {
            if (!atual.isEmpty())
                itens << atual;
            atual.clear();
        } else
            atual += c;
    }
    if (!atual.isEmpty())
        itens << atual;
    const QMetaEnum tipo = QMetaEnum::fromType<TFontStyle>();
    TFontStyles r = 0;
    for (const QString& item : itens)
        for (int k = 0; k < tipo.keyCount(); ++k)
            if (item.compare(QLatin1String(tipo.key(k)), Qt::CaseInsensitive) == 0)
                r |= 1u << tipo.value(k);
    return r;
}

namespace {
// The type's keys by ascending value.
QList<std::pair<int, QString>> chavesOrdenadas(const QMetaEnum& tipo)
{
    QList<std::pair<int, QString>> r;
    for (int k = 0; tipo.isValid() && k < tipo.keyCount(); ++k)
        r.append({tipo.value(k), QString::fromLatin1(tipo.key(k))});
    std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return r;
}
} // namespace

QString TDMPrincipal::SetToString(const QMetaEnum& tipo, quint32 valor, bool bColchetes, const QString& sSeparador)
{
    QStringList nomes;
    for (const auto& [v, nome] : chavesOrdenadas(tipo)) {
        // A flag type's members are its one-bit keys; combinations of them are no members.
        const bool presente = tipo.isFlag() ? qPopulationCount(quint32(v)) == 1 && (valor & quint32(v))
                                            : v >= 0 && v < 32 && (valor & (1u << v));
        if (presente)
            nomes << nome;
    }
    const QString r = nomes.join(sSeparador);
    return bColchetes ? QLatin1Char('[') + r + QLatin1Char(']') : r;
}

QString TDMPrincipal::EnumValuesToString(const QMetaEnum& tipo, const QString& sSeparador)
{
    QStringList nomes;
    for (const auto& par : chavesOrdenadas(tipo))
        nomes << par.second.left(255);
    return nomes.join(sSeparador);
}

QString TDMPrincipal::DevolveItemSet(const QMetaEnum& tipo, int valor)
{
    return tipo.isValid() ? QString::fromLatin1(tipo.valueToKey(valor)) : QString();
}
