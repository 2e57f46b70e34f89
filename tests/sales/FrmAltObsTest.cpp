// The remark dialog as its openers use it: the text in, the memo held to the field's capacity,
// "OK" giving the lines back each ended by a line break, any other close giving nothing.
#include "core/Utf8.h"
#include "sales/FrmAltObs.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(FrmAltObs, OKDevolveAsLinhasEFecharNaoDevolveNada)
{
    TTesteBanco b;
    struct {
        const char* texto;
        int limite;
        bool ok;
        const char* esperado;
    } casos[] = {
        {"PRIMEIRA\nSEGUNDA", 254, true, "PRIMEIRA\r\nSEGUNDA\r\n"},
        {"ABCDEFGHIJ", 4, true, "ABCD\r\n"}, // the memo never holds more than the field
        {"TEXTO", 254, false, ""},           // closed by the close box
    };
    for (const auto& c : casos) {
        std::unique_ptr<QDialog> janela;
        auto* frm = MostraJanela<TFrmAltObs>(janela, QStringLiteral("TFrmAltObs"), *b.dm, nullptr,
                                             {{"sObs", s(c.texto)}, {"iLimite", c.limite}});
        ASSERT_NE(frm, nullptr);
        EXPECT_EQ(frm->windowTitle(), s("ALTERAR OBSERVAÇÕES"));
        // Typing past the limit is cut too.
        QTest::keyClicks(frm->Memo1, s("XY"));
        EXPECT_LE(frm->Memo1->toPlainText().size(), c.limite);
        if (c.ok) {
            frm->Memo1->setPlainText(s(c.texto));
            frm->OK->click();
            EXPECT_EQ(janela->result(), QDialog::Accepted);
        } else {
            frm->close();
        }
        EXPECT_EQ(janela->property("sObs").toString(), s(c.esperado)) << c.texto;
    }
}

} // namespace
