#ifndef ASCIINUMBERVALIDATOR_H
#define ASCIINUMBERVALIDATOR_H

#include <QValidator>

#include <functional>

// Judges typed text in its ASCII forms (AllData::asciiNumberForms), so that
// a pasted minus sign or the full-width digits and full stops of a Chinese
// input method count as what they show: the text is rewritten, then a rule
// judges it.
class AsciiNumberValidator : public QValidator
{
public:
    using Rule = std::function<State(QString &input, int &pos)>;

    // The validator takes the rule.
    AsciiNumberValidator(QValidator *rule, QObject *parent);

    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

    // The same reading for a rule that is no QValidator (a spin box's own).
    static State judge(QString &input, int &pos, const Rule &rule);

private:
    QValidator *m_rule;
};

#endif
